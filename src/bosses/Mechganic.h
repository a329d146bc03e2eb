// The boss of area 4: a body with two arm pictures that follow it, swing
// and spin. While timer AB runs (every 0.15 s) each arm fires one shot
// along its own direction. Every hit on the body hurts.
#pragma once

#include "bosses/Boss.h"

class Mechganic : public Boss {
  public:
    static constexpr int kLeftArmTag = 1000; // node tags of the arms in the level
    static constexpr int kRightArmTag = 2000;

    static eng::RefPtr<Mechganic> create();
    // The arms are hung on the shoulders before each step.
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;
    void attackAnimation() override;

    void startWeaponAB();
    void stopWeaponAB();
    void weaponAB(float dt = 0);

    // Arm moves, started at once beside the loop; each ends where it began.
    void weaponABHalfHalf();
    void weaponAFull();
    void weaponAFullNeg();
    void weaponBFull();
    void weaponBFullNeg();
    // The one-shot sound timers of the half-half swing.
    void arm025(float dt = 0);
    void arm125(float dt = 0);
    void arm10(float dt = 0);

  protected:
    const BossProfile& profile() const override;
    void hideExtraParts() override;
    // The arms live in the level; they are looked up there each time.
    eng::Node* arm(int tag) const;
    void followWithArms();
    void spinArm(int tag, float degrees);
};
