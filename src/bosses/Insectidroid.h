// The boss of area 1: flies the twelve-leg loop over the waypoint grid and
// fires pairs of shots straight down from two timers (A every 0.25 s, B
// every 0.15 s). A strip across its head turns shots away.
#pragma once

#include "actions/Action.h"
#include "bosses/BossWaypoints.h"
#include "level/GameCharacter.h"

class Insectidroid : public GameCharacter {
  public:
    static eng::RefPtr<Insectidroid> create();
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

    void startWeaponA();
    void stopWeaponA();
    void startWeaponB();
    void stopWeaponB();
    void weaponA(float dt = 0);
    void weaponB(float dt = 0);

  protected:
    BossWaypoints waypoints;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
    eng::RefPtr<eng::Action> travelSequence;
};
