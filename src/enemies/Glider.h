// The zigzag flier: enters from an edge (or, with positionTag 6, from where
// a boss put it, towards the nearer side edge), swerves 30 points to one side
// and back every four moves, and runs the path again whenever it ends.
#pragma once

#include "enemies/Enemy.h"

class Glider : public Enemy {
  public:
    static eng::RefPtr<Glider> create();
    Glider();

    void placeOnScreen() override;
};
