// The small rock: 75 health (three player hits), 10 damage to the ship, 100
// points. The levels place small rocks as entries of their own; a large one
// does not break into them. Its behaviour is SpinningRock's.
#pragma once

#include "enemies/SpinningRock.h"

class AsteroidSmall : public SpinningRock {
  public:
    static eng::RefPtr<AsteroidSmall> create();
    AsteroidSmall();
};
