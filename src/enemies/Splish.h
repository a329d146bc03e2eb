// Sways down, up or sideways across the field on the diagonal zigzag, 25
// points a second with 25 points to either side; four hits destroy it, and
// it may drop a power-up.
#pragma once

#include "actions/Action.h"
#include "level/GameCharacter.h"

class Splish : public GameCharacter {
  public:
    static eng::RefPtr<Splish> create();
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
    void remove(float dt = 0);

  protected:
    eng::RefPtr<eng::Action> travelSequence;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
};
