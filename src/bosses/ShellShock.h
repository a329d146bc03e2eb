// The last boss of the game (area 8). It fires no shots: each pass of its
// loop it opens up (hurtable only in the box below its body while open),
// raises a wave of three Splishes, two Bones, two TickTocks and a Shard over
// four seconds, closes and tours the screen. It comes into view 0.5 s after
// its entry and plays the last boss track.
#pragma once

#include "actions/Action.h"
#include "bosses/BossWaypoints.h"
#include "level/GameCharacter.h"

class ShellShock : public GameCharacter {
  public:
    static eng::RefPtr<ShellShock> create();
    bool init() override;

    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = a; }
    virtual eng::Animation* getHitAnim() const { return hitAnim.get(); }
    virtual void setHitAnim(eng::Animation* a) { hitAnim = a; }
    virtual eng::Animation* getTravelAnim() const { return travelAnim.get(); }
    virtual void setTravelAnim(eng::Animation* a) { travelAnim = a; }
    virtual eng::Animation* getArmAnim() const { return armAnim.get(); }
    virtual void setArmAnim(eng::Animation* a) { armAnim = a; }
    virtual eng::Animation* getDisarmAnim() const { return disarmAnim.get(); }
    virtual void setDisarmAnim(eng::Animation* a) { disarmAnim = a; }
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

    // Shuts the boss at once when open; otherwise opens it 0.5 s later
    // (toggleDelay).
    void toggleVulnerable();
    void toggleDelay(float dt = 0);
    bool isVulnerable() const { return vulnerable; }

    // The wave: three Splishes now, two Bones 2 s later (raiseSplishes2), two
    // TickTocks and a Shard 2 s after that (raiseSplishes3).
    void raiseSplishes();
    void raiseSplishes2(float dt = 0);
    void raiseSplishes3(float dt = 0);
    int getMinionCount() const { return minionCount; }

  protected:
    bool vulnerable = false;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
    eng::RefPtr<eng::Animation> armAnim;
    eng::RefPtr<eng::Animation> disarmAnim;
    eng::RefPtr<eng::Action> travelSequence;
    BossWaypoints waypoints;
    int minionCount = 0;
};
