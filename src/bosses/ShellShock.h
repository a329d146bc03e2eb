// The last boss of the game (area 8). It fires no shots: each pass of its
// loop it opens up (hurtable only in the box below its body while open),
// raises a wave of three Splishes, two Bones, two TickTocks and a Shard over
// four seconds, closes and tours the screen. It comes into view 0.5 s after
// its entry and plays the last boss track.
#pragma once

#include "bosses/Boss.h"

class ShellShock : public Boss {
  public:
    static eng::RefPtr<ShellShock> create();
    bool init() override;

    void initAnimations() override;
    void attackAnimation() override;

    virtual eng::Animation* getArmAnim() const { return armAnim.get(); }
    virtual void setArmAnim(eng::Animation* a) { armAnim = a; }
    virtual eng::Animation* getDisarmAnim() const { return disarmAnim.get(); }
    virtual void setDisarmAnim(eng::Animation* a) { disarmAnim = a; }

    // Shuts the boss at once when open; otherwise opens it 0.5 s later
    // (toggleDelay).
    void toggleVulnerable();
    void toggleDelay(float dt = 0);
    bool isVulnerable() const { return vulnerable; }

    // The wave: three Splishes now, two Bones 2 s later (raiseSplishes2), two
    // TickTocks and a Shard 2 s after that (raiseSplishes3).
    void raiseSplishes();
    void raiseSplishes2(float dt = 0);
    void raiseSplishes3(float dt = 0);

  protected:
    const BossProfile& profile() const override;
    HitZone hitZone() override;
    bool vulnerable = false;
    eng::RefPtr<eng::Animation> armAnim;
    eng::RefPtr<eng::Animation> disarmAnim;
};
