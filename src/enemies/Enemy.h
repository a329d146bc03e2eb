// What every ordinary enemy holds and does the same way: its travel path and
// its death, hit and travel animations, the removal once it is beyond the
// margins around the screen, and the standard step (hits, then restart or
// removal, then the edge test). Each enemy states only what is its own.
#pragma once

#include "actions/Action.h"
#include "enemies/EnemyHits.h"
#include "level/GameCharacter.h"

class Enemy : public GameCharacter {
  public:
    virtual eng::Action* getTravelSequence() const { return travelSequence.get(); }
    virtual void setTravelSequence(eng::Action* a) { travelSequence = eng::RefPtr(a); }
    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = eng::RefPtr(a); }
    virtual eng::Animation* getHitAnim() const { return hitAnim.get(); }
    virtual void setHitAnim(eng::Animation* a) { hitAnim = eng::RefPtr(a); }
    virtual eng::Animation* getTravelAnim() const { return travelAnim.get(); }
    virtual void setTravelAnim(eng::Animation* a) { travelAnim = eng::RefPtr(a); }

    // Places the enemy at its entry point from its position and offset tags.
    virtual void placeOnScreen() = 0;
    // The standard state machine: hidden while idle, placed when spawning,
    // the damage step with "SFX_ENEMY_DAMAGE", the travel path, and the death
    // with an explosion and a drop. Enemies that differ override it.
    void changeState(CharacterStates newState) override;
    // Every shot costs the usual 30 (a double damage step).
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;
    eng::Size offScreenPadding() const;
    bool isOutsideOfScreen() const;
    // Cancels its own timer, hides the enemy and removes it with clean-up.
    void remove(float dt = 0);

  protected:
    // "deathAnim", "hitAnim" and "travelAnim" from "<list>.plist".
    void loadStandardAnimations(const char* list);
    // The standard step with the enemy's own hit rule.
    void stepWithHitRule(const GameObjectList& objects, const EnemyHits::HitRule& rule);
    // The shared death, with `remove` as the removal timer.
    void dieWith(const char* sound, bool withDrop);

    eng::RefPtr<eng::Action> travelSequence;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
};
