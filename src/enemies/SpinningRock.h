// What Asteroid and AsteroidSmall share: they differ only in their numbers
// and animation list. A rock crosses the field in a straight line at 20
// points per second while spinning 720 degrees every 20 s, keeps the look of
// its last hit, never breaks up and drops nothing.
#pragma once

#include "enemies/Enemy.h"

// The numbers that tell one rock from another.
struct RockNumbers {
    GameObjectType kind;
    int health;
    int damagePower;
    int scoreValue;
    const char* animationList; // "<list>.plist" holds "deathAnim" and "hitAnim"
};

class SpinningRock : public Enemy {
  public:
    void initAnimations();
    void placeOnScreen() override;
    void changeState(CharacterStates newState) override;

    eng::Vec2 getExitPoint() const { return exitPoint; }

  protected:
    explicit SpinningRock(const RockNumbers& numbers) : numbers(numbers) {}
    // The GameCharacter initialiser, the rock's numbers, its animations.
    bool initRock();

    const RockNumbers& numbers;
    eng::Vec2 exitPoint;
};
