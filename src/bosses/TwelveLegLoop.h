// The twelve-leg loop that the bosses of the first two areas fly, from and
// back to waypoint (1,2), starting and stopping their two weapon timers A
// and B (members startWeaponA, stopWeaponA, startWeaponB, stopWeaponB of T).
#pragma once

#include "bosses/BossLoop.h"

struct TwelveLegPace {
    float firstLeg;  // points per second of leg 1
    float otherLegs; // points per second of legs 2 to 12
    // After leg 10 only B stops, and B stops again after leg 11's wait, so
    // A keeps firing into leg 1 of the next pass.
    bool keepsAThroughLeg11;
};

template <class T>
eng::RefPtr<BossLoop> twelveLegLoop(T& boss, const BossWaypoints& grid, TwelveLegPace pace, eng::Animation* travelAnim)
{
    constexpr float kBurst = 2.0f;
    constexpr float kPause = 0.5f;
    const float s = pace.otherLegs;
    BossLoopBuilder loop(grid, {1, 2});
    const auto burstA = [&]() { loop.call(&boss, &T::startWeaponA).wait(kBurst).call(&boss, &T::stopWeaponA); };

    loop.leg({0, 1}, pace.firstLeg);
    burstA();
    loop.leg({2, 2}, s);
    loop.leg({0, 3}, s);
    burstA();
    loop.leg({3, 4}, s).wait(kPause).call(&boss, &T::startWeaponA);
    loop.leg({3, 0}, s).wait(kPause).call(&boss, &T::stopWeaponA);
    loop.leg({2, 1}, s);
    burstA();
    loop.leg({2, 3}, s);
    burstA();
    loop.leg({0, 2}, s).call(&boss, &T::startWeaponA).call(&boss, &T::startWeaponB).wait(kBurst);
    loop.call(&boss, &T::stopWeaponA).call(&boss, &T::stopWeaponB);
    loop.leg({3, 2}, s).wait(kPause);
    loop.leg({0, 0}, s).call(&boss, &T::startWeaponA).call(&boss, &T::startWeaponB).wait(kBurst);
    if (!pace.keepsAThroughLeg11) loop.call(&boss, &T::stopWeaponA);
    loop.call(&boss, &T::stopWeaponB);
    loop.leg({0, 4}, s).wait(kBurst);
    if (pace.keepsAThroughLeg11) loop.call(&boss, &T::stopWeaponB);
    loop.leg({1, 2}, s).wait(kPause);
    return loop.build(travelAnim);
}
