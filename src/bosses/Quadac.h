// The boss of area 3: a spinning body under a separate shine picture. Two
// timers fire diagonal pairs from its centre (A and C every 1 s, B and D
// every 0.5 s) whose directions turn with the body. Only a square at its
// centre can be hurt; shots anywhere else are turned away.
#pragma once

#include "bosses/Boss.h"

class Quadac : public Boss {
  public:
    static constexpr int kShineTag = 2011493138; // the shine's node tag in the level

    static eng::RefPtr<Quadac> create();
    // The shine is put on the body before and after the step, so it stays on
    // it while the body moves or dies.
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;

    // Builds the seven-leg loop, keeps it in travelSequence and starts it.
    void attackAnimation() override;

    void startWeaponAC();
    void stopWeaponAC();
    void startWeaponBD();
    void stopWeaponBD();
    void weaponAC(float dt = 0);
    void weaponBD(float dt = 0);

  protected:
    const BossProfile& profile() const override;
    HitZone hitZone() override;
    // The shine shows from the descent on, and hides at death.
    void afterDescent() override;
    void hideExtraParts() override;
    // The shine lives in the level; it is looked up there each time.
    eng::Node* shine() const;
    void followWithShine();
};
