// The boss of area 1: flies the twelve-leg loop over the waypoint grid and
// fires pairs of shots straight down from two timers (A every 0.25 s, B
// every 0.15 s). A strip across its head turns shots away.
#pragma once

#include "bosses/Boss.h"

class Insectidroid : public Boss {
  public:
    static eng::RefPtr<Insectidroid> create();
    void attackAnimation() override;

    void startWeaponA();
    void stopWeaponA();
    void startWeaponB();
    void stopWeaponB();
    void weaponA(float dt = 0);
    void weaponB(float dt = 0);

  protected:
    const BossProfile& profile() const override;
    HitZone hitZone() override;
};
