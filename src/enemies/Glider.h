// The zigzag flier: enters from an edge (or, with positionTag 6, from where
// a boss put it, towards the nearer side edge), swerves 30 points to one side
// and back every four moves, and runs the path again whenever it ends. Its
// state machine, hit test and death are the pattern the other enemies share.
#pragma once

#include "actions/Action.h"
#include "level/GameCharacter.h"

class Glider : public GameCharacter {
  public:
    static eng::RefPtr<Glider> create();
    bool init() override;

    virtual eng::Action* getTravelSequence() const { return travelSequence.get(); }
    virtual void setTravelSequence(eng::Action* a) { travelSequence = a; }
    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = a; }
    virtual eng::Animation* getHitAnim() const { return hitAnim.get(); }
    virtual void setHitAnim(eng::Animation* a) { hitAnim = a; }
    virtual eng::Animation* getTravelAnim() const { return travelAnim.get(); }
    virtual void setTravelAnim(eng::Animation* a) { travelAnim = a; }

    void initAnimations();
    void placeOnScreen();
    void changeState(CharacterStates newState) override;
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;
    eng::Size offScreenPadding() const;
    bool isOutsideOfScreen() const;
    // Cancels its own timer, hides the enemy and removes it with clean-up.
    void remove(float dt = 0);

  protected:
    eng::RefPtr<eng::Action> travelSequence;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
};
