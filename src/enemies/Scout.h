// Crosses the play field in a straight line at 20 points per second. When
// shot down it releases a BubbleBug (tag 11200, health 80) where it died; a
// scout that leaves the field unharmed releases nothing.
#pragma once

#include "enemies/Enemy.h"

class Scout : public Enemy {
  public:
    static eng::RefPtr<Scout> create();
    Scout();

    void placeOnScreen() override;

    // Where the straight path ends, beyond the far edge.
    eng::Vec2 getExitPoint() const { return exitPoint; }

  protected:
    eng::RefPtr<eng::Action> travelMove() override;
    void releaseOnDeath() override;

    eng::Vec2 exitPoint;
};
