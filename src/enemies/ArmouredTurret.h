// What FourWay and Gear share: they differ in their profile rows (among
// them how an open hit counts) and in the numbers below. A turret crosses
// the field in a straight line at pixelSpeed points a second, and every
// 3.5 s stops, turns 45 degrees, opens, fires four shots outwards, stays open
// (and vulnerable) for 1 s, closes and travels on. Shots that hit it closed
// are refused.
#pragma once

#include "enemies/Enemy.h"
#include "enemies/EnemyShooting.h"

// The numbers that tell one turret from another.
struct TurretNumbers {
    const char* travelPicture;          // shown closed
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

    // The row's animations, then "armAnim" and "disarmAnim".
    void initAnimations() override;
    // Places it, then starts the volley timer.
    void placeOnScreen() override;

    // The volley, every 3.5 s from placement.
    void shootSchedule(float dt = 0);
    void toggleVulnerable();
    void shoot();
    void resumeState();

    bool isVulnerable() const { return vulnerable; }
    eng::Vec2 getDestination() const { return destination; }

  protected:
    ArmouredTurret(const EnemyProfile* row, const TurretNumbers& numbers) : Enemy(row), numbers(numbers) {}
    // Closed, a shot is refused (and used up all the same).
    bool acceptsHit() override { return vulnerable; }
    // Travel shows the closed picture again before the animation starts.
    void beginTravel() override;
    // A straight move to the destination at pixelSpeed from where it stands.
    eng::RefPtr<eng::Action> travelMove() override;
    void beforeDeath() override { unschedule(&ArmouredTurret::shootSchedule); }

    const TurretNumbers& numbers;
    bool vulnerable = false;
    eng::Vec2 destination;
    eng::RefPtr<eng::Animation> armAnim;
    eng::RefPtr<eng::Animation> disarmAnim;
};
