// The boss of area 3: a spinning body under a separate shine picture. Two
// timers fire diagonal pairs from its centre (A and C every 1 s, B and D
// every 0.5 s) whose directions turn with the body. Only a square at its
// centre can be hurt; shots anywhere else are turned away.
#pragma once

#include "actions/Action.h"
#include "bosses/BossWaypoints.h"
#include "level/GameCharacter.h"

class Quadac : public GameCharacter {
  public:
    static constexpr int kShineTag = 2011493138; // the shine's node tag in the level

    static eng::RefPtr<Quadac> create();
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

    // Builds the seven-leg loop, keeps it in travelSequence and starts it.
    void attackAnimation();

    void startWeaponAC();
    void stopWeaponAC();
    void startWeaponBD();
    void stopWeaponBD();
    void weaponAC(float dt = 0);
    void weaponBD(float dt = 0);

  protected:
    // The shine lives in the level; it is looked up there each time.
    eng::Node* shine() const;
    void followWithShine();
    void hideShine();

    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
    eng::RefPtr<eng::Action> travelSequence;
    BossWaypoints waypoints;
};
