// A boss that opens up to raise a wave of minions each pass of its loop
// (areas 7 and 8): its opening and closing animations, whether it is open,
// the open/shut switch the loop drives and the three-burst wave. Shots are
// turned away while it is shut; judgeOpen decides while it is open.
#pragma once

#include "bosses/Boss.h"
#include "bosses/BossWave.h"

#include <array>
#include <span>

class WaveBoss : public Boss {
  public:
    bool init() override;

    // Adds the opening (disarmAnim) and closing (armAnim) animations.
    void initAnimations() override;

    virtual eng::Animation* getArmAnim() const { return armAnim.get(); }
    virtual void setArmAnim(eng::Animation* a) { armAnim = eng::RefPtr(a); }
    virtual eng::Animation* getDisarmAnim() const { return disarmAnim.get(); }
    virtual void setDisarmAnim(eng::Animation* a) { disarmAnim = eng::RefPtr(a); }

    // Shuts the boss at once when open; otherwise opens it 0.5 s later
    // (toggleDelay).
    void toggleVulnerable();
    void toggleDelay(float dt = 0);
    bool isVulnerable() const { return vulnerable; }

    // The wave: the first burst now, the second 2 s later (raiseSplishes2),
    // the third 2 s after that (raiseSplishes3).
    void raiseSplishes();
    void raiseSplishes2(float dt = 0);
    void raiseSplishes3(float dt = 0);

  protected:
    using Bursts = std::array<std::span<const WaveMinion>, 3>;

    virtual const Bursts& bursts() const = 0;
    virtual HitVerdict judgeOpen(const GameCharacter& boss, const GameCharacter& shot) const;
    // Runs when a shut boss has been set to open.
    virtual void beforeOpening() {}
    HitZone hitZone() override;

    eng::RefPtr<eng::Animation> armAnim;
    eng::RefPtr<eng::Animation> disarmAnim;
    bool vulnerable = false;
};
