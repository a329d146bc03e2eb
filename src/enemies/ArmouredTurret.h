// What FourWay and Gear share: they differ in their numbers, their animation
// list, their shot and how an open hit counts. A turret crosses the field in
// a straight line at pixelSpeed points a second, and every 3.5 s stops,
// turns 45 degrees, opens, fires four shots outwards, stays open (and
// vulnerable) for 1 s, closes and travels on. Shots that hit it closed are
// refused.
#pragma once

#include "enemies/Enemy.h"
#include "enemies/EnemyShooting.h"

// The numbers that tell one turret from another.
struct TurretNumbers {
    GameObjectType kind;
    int health;
    int damagePower;
    int scoreValue;
    int pixelSpeed;            // points per second
    const char* animationList; // "<list>.plist" holds "deathAnim", "hitAnim", "travelAnim", "armAnim", "disarmAnim"
    const char* travelPicture; // shown closed
    EnemyPlacement::EdgeGaps entryGaps; // how far beyond each edge it starts
    EnemyShooting::ShooterShot shot;
    float diagonalLaunch; // points along each axis
    float uprightLaunch;  // points from the centre
};

class ArmouredTurret : public Enemy {
  public:
    static constexpr float kVolleySeconds = 3.5f;

    virtual eng::Animation* getArmAnim() const { return armAnim.get(); }
    virtual void setArmAnim(eng::Animation* a) { armAnim = eng::RefPtr(a); }
    virtual eng::Animation* getDisarmAnim() const { return disarmAnim.get(); }
    virtual void setDisarmAnim(eng::Animation* a) { disarmAnim = eng::RefPtr(a); }

    void initAnimations();
    void placeOnScreen() override;
    void changeState(CharacterStates newState) override;
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;

    // The volley, every 3.5 s from placement.
    void shootSchedule(float dt = 0);
    void toggleVulnerable();
    void shoot();
    void resumeState();
    // A straight move to the destination at pixelSpeed from where it stands.
    void updatePosition();

    bool isVulnerable() const { return vulnerable; }
    eng::Vec2 getDestination() const { return destination; }

  protected:
    explicit ArmouredTurret(const TurretNumbers& numbers) : numbers(numbers) {}
    // The GameCharacter initialiser, the turret's numbers, its animations.
    bool initTurret();
    // What one shot does to the turret, open or closed; the shot is used up
    // either way.
    virtual void takeHit(GameCharacter& hitBy) = 0;

    const TurretNumbers& numbers;
    bool vulnerable = false;
    eng::Vec2 destination;
    eng::RefPtr<eng::Animation> armAnim;
    eng::RefPtr<eng::Animation> disarmAnim;
};
