// The boss of area 2: flies the twelve-leg loop over the waypoint grid and
// drops single shots straight down from timer A (timer B runs but fires
// nothing). Its glass dome and the rim below turn shots away. Once its life
// falls to 20 or less the dome cracks: a faster loop with a second travel
// animation starts beside the first, and its shots fly twice as fast.
#pragma once

#include "actions/Action.h"
#include "bosses/BossWaypoints.h"
#include "level/GameCharacter.h"

class Mastermind : public GameCharacter {
  public:
    static eng::RefPtr<Mastermind> create();
    bool init() override;

    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = a; }
    virtual eng::Animation* getHitAnim() const { return hitAnim.get(); }
    virtual void setHitAnim(eng::Animation* a) { hitAnim = a; }
    virtual eng::Animation* getTravelAnim() const { return travelAnim.get(); }
    virtual void setTravelAnim(eng::Animation* a) { travelAnim = a; }
    virtual eng::Animation* getTravelAnimB() const { return travelAnimB.get(); }
    virtual void setTravelAnimB(eng::Animation* a) { travelAnimB = a; }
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

    // Builds the loop for the dome as it is (intact or cracked), keeps it in
    // travelSequence and starts it.
    void attackAnimation();
    bool isCracked() const { return cracked; }

    void startWeaponA();
    void stopWeaponA();
    void startWeaponB();
    void stopWeaponB();
    void weaponA(float dt = 0);
    void weaponB(float dt = 0);

  protected:
    bool cracked = false;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
    eng::RefPtr<eng::Animation> travelAnimB;
    eng::RefPtr<eng::Action> travelSequence;
    BossWaypoints waypoints;
};
