// The boss of area 2: flies the twelve-leg loop over the waypoint grid and
// drops single shots straight down from timer A (timer B runs but fires
// nothing). Its glass dome and the rim below turn shots away. Once its life
// falls to 20 or less the dome cracks: a faster loop with a second travel
// animation starts beside the first, and its shots fly twice as fast.
#pragma once

#include "bosses/Boss.h"

class Mastermind : public Boss {
  public:
    static eng::RefPtr<Mastermind> create();
    bool init() override;

    void initAnimations() override;

    virtual eng::Animation* getTravelAnimB() const { return travelAnimB.get(); }
    virtual void setTravelAnimB(eng::Animation* a) { travelAnimB = eng::RefPtr(a); }

    // Builds the loop for the dome as it is (intact or cracked), keeps it in
    // travelSequence and starts it.
    void attackAnimation() override;
    bool isCracked() const { return cracked; }

    void startWeaponA();
    void stopWeaponA();
    void startWeaponB();
    void stopWeaponB();
    void weaponA(float dt = 0);
    void weaponB(float dt = 0);

  protected:
    const BossProfile& profile() const override;
    HitZone hitZone() override;
    // The dome cracks on the hit that takes the life to kCrackLife or less.
    void afterHit() override;
    bool cracked = false;
    eng::RefPtr<eng::Animation> travelAnimB;
};
