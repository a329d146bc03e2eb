// The boss of area 6: fires nothing. At the start of every pass of its loop
// it launches waves of Gliders from its body and from the edges, ending with
// a KillDrill: 12 Gliders and one KillDrill per pass. Only a small box below
// its body can be hurt.
#pragma once

#include "actions/Action.h"
#include "bosses/BossWaypoints.h"
#include "level/GameCharacter.h"

struct MinionKind;

class KillMill : public GameCharacter {
  public:
    static eng::RefPtr<KillMill> create();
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

    // The wave chain, started by the loop: each step launches its minions
    // and starts the one-shot timer of the next. The steps do not look at
    // the boss's state: they go on until the boss leaves the level.
    void spawnGliders();
    void spawnGliders2(float dt = 0);
    void spawnGliders3(float dt = 0);
    void raiseGliders(float dt = 0);
    void raiseGliders2(float dt = 0);
    void raiseGliders3(float dt = 0);
    int getMinionCount() const { return minionCount; }

  protected:
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
    eng::RefPtr<eng::Action> travelSequence;
    BossWaypoints waypoints;
    int minionCount = 0;

  private:
    // "SFX_TAKE_OFF" and a Glider 12 points to either side, 10 above the centre.
    void launchPair();
    // A minion entering from an edge, like a level entry.
    void launchFromEdge(const MinionKind& kind, int positionTag, int offsetTag);
};
