// What the four collectable power-ups share: dropped by a dying enemy, a
// power-up floats where it was left, animates, starts blinking after 8 s and
// vanishes after 10 s unless the ship flies into it first. Each kind only
// names its numbers and its effect (PowerUpKind).
#pragma once

#include "objects/GameCharacter.h"

class PowerUp;

// The differences between the kinds of power-up.
struct PowerUpKind {
    GameObjectType objectType = kObjectTypeDefault;
    const char* animationList = "";    // "<list>.plist" holds its "idleAnim"
    const char* pickupSound = nullptr; // null: the kind plays no sound of its own
    void (*effect)(PowerUp& powerUp) = nullptr;
};

class PowerUp : public GameCharacter {
  public:
    static constexpr float kBlinkAfterSeconds = 8.0f;
    static constexpr float kBlinkSeconds = 2.0f;
    static constexpr unsigned kBlinkTimes = 10;
    static constexpr float kRemoveAfterSeconds = 2.0f;
    static constexpr int kBoost = 25;     // shields or fuel added
    static constexpr int kBoostCap = 100; // shields and fuel never exceed it

    virtual eng::Animation* getIdleAnim() const { return idleAnim.get(); }
    virtual void setIdleAnim(eng::Animation* a) { idleAnim = eng::RefPtr(a); }

    void initAnimations();
    void changeState(CharacterStates newState) override;
    void nearDeath(float dt = 0);
    void killOff(float dt = 0);
    void remove(float dt = 0);
    // A power-up stays where its enemy left it.
    void placeOnScreen() {}
    // Half the bounding box less 4 points.
    [[nodiscard]] eng::Size offScreenPadding() const;
    // No more than 4 points of it are still on screen.
    [[nodiscard]] bool isOutsideOfScreen() const;
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;

    [[nodiscard]] const PowerUpKind& getKind() const { return kind; }

    bool init() override;

  protected:
    explicit PowerUp(const PowerUpKind& kind) : kind(kind) {}

    eng::RefPtr<eng::Animation> idleAnim;

  private:
    void removeNow();
    // Picked up when the object is the ship and touches it.
    void tryPickUp(GameCharacter* object);
    const PowerUpKind& kind;
};
