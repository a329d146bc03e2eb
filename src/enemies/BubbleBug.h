// Released by a dying Scout where it died, it drifts on with a slight wobble
// in the scout's direction. It never hurts the ship: the ship's own step puts
// a touched BubbleBug (tag 11200) into kStateTransporting, which beams an
// intruder aboard; the BubbleBug then plays its intruding animation and is
// removed 1.375 s later without score.
#pragma once

#include "actions/Action.h"
#include "level/GameCharacter.h"

class BubbleBug : public GameCharacter {
  public:
    static constexpr int kReleasedTag = 11200;
    static constexpr int kReleasedHealth = 80;
    static constexpr float kTransportSeconds = 1.375f;

    static eng::RefPtr<BubbleBug> create();
    bool init() override;

    virtual eng::Action* getTravelSequence() const { return travelSequence.get(); }
    virtual void setTravelSequence(eng::Action* a) { travelSequence = a; }
    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = a; }
    virtual eng::Animation* getHitAnim() const { return hitAnim.get(); }
    virtual void setHitAnim(eng::Animation* a) { hitAnim = a; }
    virtual eng::Animation* getTravelAnim() const { return travelAnim.get(); }
    virtual void setTravelAnim(eng::Animation* a) { travelAnim = a; }
    virtual eng::Animation* getIntrudingAnim() const { return intrudingAnim.get(); }
    virtual void setIntrudingAnim(eng::Animation* a) { intrudingAnim = a; }

    void initAnimations();
    // Keeps the position its scout gave it; builds the drift path.
    void placeOnScreen();
    void changeState(CharacterStates newState) override;
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;
    eng::Size offScreenPadding() const;
    // The edge test (the same rule as every enemy's isOutsideOfScreen).
    bool iBubbleBugsideOfScreen() const;
    void remove(float dt = 0);

  protected:
    eng::RefPtr<eng::Action> travelSequence;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
    eng::RefPtr<eng::Animation> intrudingAnim;
};
