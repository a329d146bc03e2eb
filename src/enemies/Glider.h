// The zigzag flier: enters from an edge (or, with positionTag 6, from where
// a boss put it, towards the nearer side edge), swerves 30 points to one side
// and back every four moves, and runs the path again whenever it ends. Its
// state machine, hit test and death are the pattern the other enemies share.
#pragma once

#include "enemies/Enemy.h"

class Glider : public Enemy {
  public:
    static eng::RefPtr<Glider> create();
    bool init() override;

    void initAnimations();
    void placeOnScreen() override;
};
