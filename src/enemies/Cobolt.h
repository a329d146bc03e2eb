// The weaving gunner: it sways in a wide zigzag across the field, 50 points
// ahead and 25 to a side every 1.5 s, and every 1.5 s from the moment it
// enters the level fires two parallel shots in its direction of travel.
#pragma once

#include "enemies/Enemy.h"

class Cobolt : public Enemy {
  public:
    static eng::RefPtr<Cobolt> create();
    bool init() override;

    void initAnimations();
    void placeOnScreen() override;
    void changeState(CharacterStates newState) override;

    // Every 1.5 s: snaps to whole-number coordinates and fires the pair.
    void shoot(float dt = 0);
};
