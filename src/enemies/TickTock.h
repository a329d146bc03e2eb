// The time bomb: sways along the diagonal zigzag until the first player shot
// hits it. That stops it for good and starts its countdown; every later shot
// is refused. When the countdown animation ends it bursts into four shots
// flying diagonally outwards and dies, scoring as if shot down (with the
// chance of a power-up). One never hit leaves the field without bursting.
#pragma once

#include "actions/Action.h"
#include "level/GameCharacter.h"

class TickTock : public GameCharacter {
  public:
    static eng::RefPtr<TickTock> create();
    bool init() override;

    virtual eng::Action* getTravelSequence() const { return travelSequence.get(); }
    virtual void setTravelSequence(eng::Action* a) { travelSequence = a; }
    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = a; }
    virtual eng::Animation* getHitAnim() const { return hitAnim.get(); }
    virtual void setHitAnim(eng::Animation* a) { hitAnim = a; }
    virtual eng::Animation* getTravelAnim() const { return travelAnim.get(); }
    virtual void setTravelAnim(eng::Animation* a) { travelAnim = a; }
    virtual eng::Animation* getCountdownAnim() const { return countdownAnim.get(); }
    virtual void setCountdownAnim(eng::Animation* a) { countdownAnim = a; }

    void initAnimations();
    void placeOnScreen();
    void changeState(CharacterStates newState) override;
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;
    eng::Size offScreenPadding() const;
    bool isOutsideOfScreen() const;
    void remove(float dt = 0);

    // Stops the path for good and plays the countdown, then death().
    void startCountdown();
    void death();
    // The burst: four shots from the corners around the centre.
    void shoot();

    // True until the first player shot hits it.
    bool isArmed() const { return armed; }

  protected:
    bool armed = true;
    eng::RefPtr<eng::Action> travelSequence;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
    eng::RefPtr<eng::Animation> countdownAnim;
};
