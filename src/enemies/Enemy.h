// What every ordinary enemy holds and does the same way: its profile row and
// its death, hit and travel animations, the one state machine (hidden while
// idle, placed when spawning, the damage step, the travel, the death), the
// per-step hits by the row's rule, and the removal once it is beyond the
// margins around the screen. Each class states only what is its own,
// through the hooks below.
#pragma once

#include "actions/Action.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyProfile.h"
#include "objects/GameCharacter.h"

class Enemy : public GameCharacter {
  public:
    // The GameCharacter initialiser, the row's numbers, kStateSpawning and
    // the animations; false when the class has no row.
    bool init() override;

    virtual eng::Action* getTravelSequence() const { return travelSequence.get(); }
    virtual void setTravelSequence(eng::Action* a) { travelSequence = eng::RefPtr(a); }
    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = eng::RefPtr(a); }
    virtual eng::Animation* getHitAnim() const { return hitAnim.get(); }
    virtual void setHitAnim(eng::Animation* a) { hitAnim = eng::RefPtr(a); }
    virtual eng::Animation* getTravelAnim() const { return travelAnim.get(); }
    virtual void setTravelAnim(eng::Animation* a) { travelAnim = eng::RefPtr(a); }

    // "deathAnim", "hitAnim" and (unless the row has none) "travelAnim" from
    // the row's list; classes with more animations add theirs after these.
    virtual void initAnimations();
    // The spawning step: places the enemy at its entry point from its
    // position and offset tags (and starts any timer that counts from there).
    virtual void placeOnScreen() = 0;
    void changeState(CharacterStates newState) override;
    // The hits by the row's rule, then restart or removal, then the edge test.
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;
    eng::Size offScreenPadding() const;
    bool isOutsideOfScreen() const;
    // Cancels its own timer, hides the enemy and removes it with clean-up.
    void remove(float dt = 0);

    const EnemyProfile& profile() const { return *row; }

  protected:
    // `row` null (a kind with no row) makes init fail.
    explicit Enemy(const EnemyProfile* row) : row(row) {}

    // The travel animation to build into a path or move: travelAnim when the
    // row plays it once along the move, else null.
    eng::Animation* animationAlongMove() const;

    // Hooks, each empty unless the class has its own behaviour there.
    // Whether a hit counts now; a refused one plays "SFX_WEAPON_DENIED".
    virtual bool acceptsHit() { return true; }
    // Runs before the damage step.
    virtual void beforeDamage() {}
    // Runs when travel (re)starts, before the travel animation and move.
    virtual void beginTravel() {}
    // The move started with the travel animation: the path built at placement
    // unless the class builds one now. Null: nothing moves it.
    virtual eng::RefPtr<eng::Action> travelMove();
    // Runs first at death: ends the class's own timers.
    virtual void beforeDeath() {}
    // What the class leaves behind when its row says kOwnRelease.
    virtual void releaseOnDeath() {}
    // The states the standard machine has no step for.
    virtual void enterOwnState(CharacterStates newState) { (void)newState; }
    // Asked once a step while the enemy goes on: true removes it.
    virtual bool hasLeftField() { return isOutsideOfScreen(); }

    eng::RefPtr<eng::Action> travelSequence;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;

  private:
    void takeHit(GameCharacter& hitBy);
    void startTravel();
    void die();

    const EnemyProfile* row;
};
