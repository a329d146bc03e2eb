// The boss of area 7. It fires no shots: each pass of its loop it opens up
// (hurtable anywhere while open), raises a wave of seven Splishes and a
// Shard over four seconds, closes and tours the screen, playing its travel
// animation twice over along every leg. A damaging hit freezes an opening
// that is playing on the frame it shows.
#pragma once

#include "bosses/Boss.h"

class Bubblevicious : public Boss {
  public:
    static eng::RefPtr<Bubblevicious> create();
    bool init() override;

    void initAnimations() override;
    void attackAnimation() override;

    virtual eng::Animation* getArmAnim() const { return armAnim.get(); }
    virtual void setArmAnim(eng::Animation* a) { armAnim = a; }
    virtual eng::Animation* getDisarmAnim() const { return disarmAnim.get(); }
    virtual void setDisarmAnim(eng::Animation* a) { disarmAnim = a; }

    // Shuts the boss at once when open; otherwise opens it 0.5 s later
    // (toggleDelay) and lets the opening and closing play once.
    void toggleVulnerable();
    void toggleDelay(float dt = 0);
    bool isVulnerable() const { return vulnerable; }

    // The wave: three Splishes now, two more 2 s later (raiseSplishes2), two
    // Splishes and a Shard 2 s after that (raiseSplishes3).
    void raiseSplishes();
    void raiseSplishes2(float dt = 0);
    void raiseSplishes3(float dt = 0);

  protected:
    const BossProfile& profile() const override;
    HitZone hitZone() override;
    void afterHit() override;
    void beforeDescent() override;
    eng::RefPtr<eng::Animation> armAnim;
    eng::RefPtr<eng::Animation> disarmAnim;
    bool vulnerable = false;
};
