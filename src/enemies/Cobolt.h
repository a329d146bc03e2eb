// The weaving gunner: it sways in a wide zigzag across the field, 50 points
// ahead and 25 to a side every 1.5 s, and every 1.5 s from the moment it
// enters the level fires two parallel shots in its direction of travel.
#pragma once

#include "actions/Action.h"
#include "level/GameCharacter.h"

class Cobolt : public GameCharacter {
  public:
    static eng::RefPtr<Cobolt> create();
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
    void placeOnScreen();
    void changeState(CharacterStates newState) override;
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;
    eng::Size offScreenPadding() const;
    bool isOutsideOfScreen() const;
    // Cancels its own timer, hides the enemy and removes it with clean-up.
    void remove(float dt = 0);

    // Every 1.5 s: snaps to whole-number coordinates and fires the pair.
    void shoot(float dt = 0);

  protected:
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
    eng::RefPtr<eng::Action> travelSequence;
};
