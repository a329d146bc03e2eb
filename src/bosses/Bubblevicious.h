// The boss of area 7. It fires no shots: each pass of its loop it opens up
// (hurtable anywhere while open), raises a wave of seven Splishes and a
// Shard over four seconds, closes and tours the screen, playing its travel
// animation twice over along every leg. A damaging hit freezes an opening
// that is playing on the frame it shows.
#pragma once

#include "bosses/WaveBoss.h"

class Bubblevicious : public WaveBoss {
  public:
    static eng::RefPtr<Bubblevicious> create();

    void attackAnimation() override;

  protected:
    const BossProfile& profile() const override;
    const Bursts& bursts() const override;
    // A damaging hit freezes a playing opening.
    void afterHit() override;
    bool openingFrozen() const override;
    // The travel animation plays twice over along each leg.
    void beforeDescent() override;
    // The opening and closing each play once.
    void beforeOpening() override;
};
