// The weaving gunner: it sways in a wide zigzag across the field, 50 points
// ahead and 25 to a side every 1.5 s, and every 1.5 s from the moment it
// enters the level fires two parallel shots in its direction of travel.
#pragma once

#include "enemies/Enemy.h"

class Cobolt : public Enemy {
  public:
    static eng::RefPtr<Cobolt> create();
    Cobolt();
    // Starts the shooting timer, which counts from the moment it enters the
    // level: nodes are frozen until then.
    bool init() override;

    void placeOnScreen() override;

    // Every 1.5 s: snaps to whole-number coordinates and fires the pair.
    void shoot(float dt = 0);

  protected:
    void beforeDeath() override { unschedule(&Cobolt::shoot); }
};
