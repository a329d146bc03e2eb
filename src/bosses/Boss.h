// What every boss shares: its animations, its loop, the waypoint grid and
// the count of minions it has launched, the standard state machine and
// per-frame step, and the fight's timer steps. A boss class adds its own
// loop (attackAnimation), weapons and extra parts through the hooks below.
#pragma once

#include "actions/Action.h"
#include "bosses/BossFight.h"
#include "bosses/BossWaypoints.h"
#include "objects/GameCharacter.h"

class Boss : public GameCharacter {
  public:
    bool init() override;

    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = eng::RefPtr(a); }
    virtual eng::Animation* getHitAnim() const { return hitAnim.get(); }
    virtual void setHitAnim(eng::Animation* a) { hitAnim = eng::RefPtr(a); }
    virtual eng::Animation* getTravelAnim() const { return travelAnim.get(); }
    virtual void setTravelAnim(eng::Animation* a) { travelAnim = eng::RefPtr(a); }
    virtual eng::Action* getTravelSequence() const { return travelSequence.get(); }
    virtual void setTravelSequence(eng::Action* a) { travelSequence = eng::RefPtr(a); }

    // Death, hit and travel animations from the profile's list.
    virtual void initAnimations();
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

    // Builds the boss's loop, keeps it in travelSequence and starts it.
    virtual void attackAnimation() = 0;
    int getMinionCount() const { return minionCount; }

    // One playing of the travel animation (repeated from the descent on) and
    // of the hit animation; null when the animation is missing.
    virtual eng::RefPtr<eng::ActionInterval> travelPlaying();
    virtual eng::RefPtr<eng::FiniteTimeAction> hitPlaying();

  protected:
    virtual const BossProfile& profile() const = 0;
    // Judges the player's shots that touch the boss; null lets every one hurt.
    virtual HitZone hitZone() { return nullptr; }
    // Runs after the damage step, before the hit animation starts.
    virtual void afterHit() {}
    // Extra parts around the descent and at death.
    virtual void beforeDescent() {}
    virtual void afterDescent() {}
    virtual void hideExtraParts() {}

    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
    eng::RefPtr<eng::Action> travelSequence;
    BossWaypoints waypoints;
    int minionCount = 0;
};
