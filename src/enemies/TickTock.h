// The time bomb: sways along the diagonal zigzag until the first player shot
// hits it. That stops it for good and starts its countdown; every later shot
// is refused. When the countdown animation ends it bursts into four shots
// flying diagonally outwards and dies, scoring as if shot down (with the
// chance of a power-up). One never hit leaves the field without bursting.
#pragma once

#include "enemies/Enemy.h"

class TickTock : public Enemy {
  public:
    static eng::RefPtr<TickTock> create();
    TickTock();

    virtual eng::Animation* getCountdownAnim() const { return countdownAnim.get(); }
    virtual void setCountdownAnim(eng::Animation* a) { countdownAnim = eng::RefPtr(a); }

    void initAnimations() override;
    void placeOnScreen() override;

    // Stops the path for good and plays the countdown, then death().
    void startCountdown();
    void death();
    // The burst: four shots from the corners around the centre.
    void shoot();

    // True until the first player shot hits it.
    bool isArmed() const { return armed; }

  protected:
    // Only the first shot counts: it disarms the bomb.
    bool acceptsHit() override;
    // The countdown stops every action, so it comes before the hit animation.
    void beforeDamage() override { startCountdown(); }

    bool armed = true;
    eng::RefPtr<eng::Animation> countdownAnim;
};
