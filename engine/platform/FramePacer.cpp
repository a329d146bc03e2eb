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
    const double late = now - nextFrame_;
    nextFrame_ = std::abs(late) < step_ ? nextFrame_ + step_ : now + step_;
    const double slack = vsync ? kRefreshSlack : kScheduledSlack;
    return std::abs(elapsed - step_) <= step_ * slack ? step_ : elapsed;
}

} // namespace eng
