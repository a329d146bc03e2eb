// The boss of area 4: a body with two arm pictures that follow it, swing
// and spin. While timer AB runs (every 0.15 s) each arm fires one shot
// along its own direction. Every hit on the body hurts.
#pragma once

#include "actions/Action.h"
#include "bosses/BossWaypoints.h"
#include "level/GameCharacter.h"

class Mechganic : public GameCharacter {
  public:
    static constexpr int kLeftArmTag = 1000; // node tags of the arms in the level
    static constexpr int kRightArmTag = 2000;

    static eng::RefPtr<Mechganic> create();
    bool init() override;

    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = a; }
    virtual eng::Animation* getHitAnim() const { return hitAnim.get(); }
    virtual void setHitAnim(eng::Animation* a) { hitAnim = a; }
    virtual eng::Animation* getTravelAnim() const { return travelAnim.get(); }
    virtual void setTravelAnim(eng::Animation* a) { travelAnim = a; }
    virtual eng::Action* getTravelSequence() const { return travelSequence.get(); }
    virtual void setTravelSequence(eng::Action* a) { travelSequence = a; }

    void initAnimations();
    void changeState(CharacterStates newState) override;
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;

    // The fight's timer steps, in the order they come.
    void bossMusic(float dt = 0);
    void moveInRange(float dt = 0);
    void showBossLife(float dt = 0);
    void updateBossLife(float dt = 0);
    void activate(float dt = 0);
    void remove(float dt = 0);
    void updateCordsForSprite();
    const BossWaypoints& getWaypoints() const { return waypoints; }

    void startWeaponAB();
    void stopWeaponAB();
    void weaponAB(float dt = 0);

    // Arm moves, started at once beside the loop; each ends where it began.
    void weaponABHalfHalf();
    void weaponAFull();
    void weaponAFullNeg();
    void weaponBFull();
    void weaponBFullNeg();
    // The one-shot sound timers of the half-half swing.
    void arm025(float dt = 0);
    void arm125(float dt = 0);
    void arm10(float dt = 0);

  protected:
    // The arms live in the level; they are looked up there each time.
    eng::Node* arm(int tag) const;
    void followWithArms();
    void hideArms();
    void spinArm(int tag, float degrees);

    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
    eng::RefPtr<eng::Action> travelSequence;
    BossWaypoints waypoints;
};
