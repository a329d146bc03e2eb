// The last boss of the game (area 8). It fires no shots: each pass of its
// loop it opens up (hurtable only in the box below its body while open),
// raises a wave of three Splishes, two Bones, two TickTocks and a Shard over
// four seconds, closes and tours the screen. It comes into view 0.5 s after
// its entry and plays the last boss track.
#pragma once

#include "bosses/WaveBoss.h"

class ShellShock : public WaveBoss {
  public:
    static eng::RefPtr<ShellShock> create();

    void attackAnimation() override;

  protected:
    const BossProfile& profile() const override;
    const Bursts& bursts() const override;
    // Open, only the box below the body can be hurt.
    HitVerdict judgeOpen(const GameCharacter& boss, const GameCharacter& shot) const override;
};
