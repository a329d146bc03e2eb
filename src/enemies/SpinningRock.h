// What Asteroid and AsteroidSmall share: they differ only in their numbers
// and animation list. A rock crosses the field in a straight line at 20
// points per second while spinning 720 degrees every 20 s, keeps the look of
// its last hit, never breaks up and drops nothing.
#pragma once

#include "level/GameCharacter.h"

// The numbers that tell one rock from another.
struct RockNumbers {
    GameObjectType kind;
    int health;
    int damagePower;
    int scoreValue;
    const char* animationList; // "<list>.plist" holds "deathAnim" and "hitAnim"
};

class SpinningRock : public GameCharacter {
  public:
    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = a; }
    virtual eng::Animation* getHitAnim() const { return hitAnim.get(); }
    virtual void setHitAnim(eng::Animation* a) { hitAnim = a; }

    void initAnimations();
    void placeOnScreen();
    void changeState(CharacterStates newState) override;
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;
    eng::Size offScreenPadding() const;
    bool isOutsideOfScreen() const;
    void remove(float dt = 0);

    eng::Vec2 getExitPoint() const { return exitPoint; }

  protected:
    explicit SpinningRock(const RockNumbers& numbers) : numbers(numbers) {}
    // The GameCharacter initialiser, the rock's numbers, its animations.
    bool initRock();

    const RockNumbers& numbers;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::Vec2 exitPoint;
};
