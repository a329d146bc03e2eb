// The loop of the two bosses that raise waves of enemies (areas 7 and 8),
// from and back to waypoint (1,2): open up (toggleVulnerable, the opening
// animation), raise the wave (raiseSplishes), close (toggleVulnerable, the
// closing animation), then tour eight waypoints at 100 points per second,
// waiting 1 s after each leg but the last (0.5 s). Members toggleVulnerable
// and raiseSplishes of T.
#pragma once

#include "bosses/BossLoop.h"

#include <array>

namespace OpeningLoop {

constexpr float kOpenDelay = 0.5f; // seconds from toggleVulnerable to the open boss

// toggleVulnerable: an open boss shuts at once (false); a shut one opens
// kOpenDelay later through toggleDelay (true). The switch-on is restarted,
// not merely re-timed, when one is still pending: the boss opens kOpenDelay
// after the latest call.
template <class T> bool toggle(T& boss, bool& vulnerable)
{
    if (vulnerable) {
        vulnerable = false;
        return false;
    }
    boss.unschedule(&T::toggleDelay);
    boss.schedule(&T::toggleDelay, kOpenDelay);
    return true;
}

// toggleDelay: the one-shot switch-on.
template <class T> void open(T& boss, bool& vulnerable)
{
    boss.unschedule(&T::toggleDelay);
    vulnerable = true;
}

} // namespace OpeningLoop

// The travel animation is played through T::travelPlaying(), one fresh
// playing each time.
struct OpeningLoopParts {
    std::array<Waypoint, 8> tour;   // the legs after closing, the last back to (1,2)
    eng::FiniteTimeAction* opening; // played once; left out when null
    eng::FiniteTimeAction* closing; // played once; left out when null
    bool travelAlongLegs;           // played beside each leg
    bool travelBesideLoop;          // repeated without end beside the loop
};

template <class T> eng::RefPtr<BossLoop> openingLoop(T& boss, const BossWaypoints& grid, const OpeningLoopParts& parts)
{
    constexpr float kLegSpeed = 100;
    constexpr float kWait = 1.0f;
    constexpr float kLastWait = 0.5f;
    BossLoopBuilder loop(grid, {1, 2});
    loop.call(&boss, &T::toggleVulnerable).then(parts.opening);
    loop.call(&boss, &T::raiseSplishes);
    loop.call(&boss, &T::toggleVulnerable).then(parts.closing);
    for (std::size_t i = 0; i < parts.tour.size(); ++i) {
        eng::RefPtr<eng::ActionInterval> travel = parts.travelAlongLegs ? boss.travelPlaying() : nullptr;
        loop.leg(parts.tour[i], kLegSpeed, travel.get());
        loop.wait(i + 1 < parts.tour.size() ? kWait : kLastWait);
    }
    eng::RefPtr<eng::ActionInterval> beside = parts.travelBesideLoop ? boss.travelPlaying() : nullptr;
    return loop.buildBeside(beside.get());
}
