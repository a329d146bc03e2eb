// What Asteroid and AsteroidSmall share: they differ only in their profile
// rows. A rock crosses the field in a straight line at 20 points per second
// while spinning 720 degrees every 20 s, keeps the look of its last hit,
// never breaks up and drops nothing.
#pragma once

#include "enemies/Enemy.h"

class SpinningRock : public Enemy {
  public:
    void placeOnScreen() override;

    eng::Vec2 getExitPoint() const { return exitPoint; }

  protected:
    using Enemy::Enemy;
    eng::RefPtr<eng::Action> travelMove() override;

    eng::Vec2 exitPoint;
};
