/*
 * Turns frame start times into game time and a wake-up schedule; frameStarted moves that schedule
 * on, so it belongs once in each frame.
 */
#include "platform/FramePacer.h"

#include <cmath>

namespace eng {

double FramePacer::frameStarted(double now, bool vsync)
{
    if (!started_) {
        started_ = true;
        lastFrame_ = now;
        nextFrame_ = now + step_;
        return step_;
    }
    const double elapsed = now - lastFrame_;
    lastFrame_ = now;
    // On schedule unless a whole step off it.
    const bool onSchedule = std::abs(now - nextFrame_) < step_;
    // With a step of 0.02 and 1.00 due, starting at 1.015 gives 1.02 next; 1.03 gives 1.05.
    nextFrame_ = onSchedule ? nextFrame_ + step_ : now + step_;
    if (vsync) return std::abs(elapsed - step_) <= step_ * kRefreshSlack ? step_ : elapsed;
    return onSchedule ? step_ : elapsed;
}

bool FramePacer::pacedByDisplay(bool vsync, double frameSeconds) const
{
    return vsync && std::abs(frameSeconds - step_) <= step_ * kRefreshSlack;
}

} // namespace eng
