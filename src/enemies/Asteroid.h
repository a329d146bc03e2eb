// The large rock: 200 health (eight player hits), 25 damage to the ship,
// 300 points. Its behaviour is SpinningRock's.
#pragma once

#include "enemies/SpinningRock.h"

class Asteroid : public SpinningRock {
  public:
    static eng::RefPtr<Asteroid> create();
    Asteroid();
};
