// The boss of area 5: flies the twelve-leg loop over the waypoint grid,
// fires a crossing pair of shots every second from timer A and drops a
// Shard twice per pass. Only a small box below its body can be hurt.
#pragma once

#include "bosses/Boss.h"

class Crystalaze : public Boss {
  public:
    static eng::RefPtr<Crystalaze> create();

    // Builds the loop, keeps it in travelSequence and starts it.
    void attackAnimation() override;

    void startWeaponA();
    void stopWeaponA();
    void weaponA(float dt = 0);
    void spawnShard();

  protected:
    const BossProfile& profile() const override;
    HitZone hitZone() override;
};
