// Released by a dying Scout where it died, it drifts on with a slight wobble
// in the scout's direction. It never hurts the ship: the ship's own step puts
// a touched BubbleBug (tag 11200) into kStateTransporting, which beams an
// intruder aboard; the BubbleBug then plays its intruding animation and is
// removed 1.375 s later without score.
#pragma once

#include "enemies/Enemy.h"

class BubbleBug : public Enemy {
  public:
    static constexpr int kReleasedTag = 11200;
    static constexpr int kReleasedHealth = 80;
    static constexpr float kTransportSeconds = 1.375f;

    static eng::RefPtr<BubbleBug> create();
    BubbleBug();

    virtual eng::Animation* getIntrudingAnim() const { return intrudingAnim.get(); }
    virtual void setIntrudingAnim(eng::Animation* a) { intrudingAnim = eng::RefPtr(a); }

    void initAnimations() override;
    // Keeps the position its scout gave it; builds the drift path.
    void placeOnScreen() override;

  protected:
    // kStateTransporting: the transporter sound, the intruding animation and
    // the removal without score.
    void enterOwnState(CharacterStates newState) override;

    eng::RefPtr<eng::Animation> intrudingAnim;
};
