/*
 * Switches the target's visibility by where the progress falls within a slice, and puts the
 * starting value back at the end or on stop().
 */
#include "actions/Blink.h"

#include <cmath>

namespace eng {

RefPtr<Blink> Blink::create(float duration, unsigned times) { return createWithInit<Blink>(duration, times); }

bool Blink::init(float duration, unsigned times)
{
    times_ = times;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startVisible_ = target->isVisible();
}

void Blink::stop()
{
    // Must come before the base stop(), which clears target_.
    if (target_) target_->setVisible(startVisible_);
    ActionInterval::stop();
}

void Blink::update(float t)
{
    if (!target_) return;
    if (t >= 1 || times_ == 0) {
        target_->setVisible(startVisible_);
        return;
    }
    const double slice = 1.0 / times_;
    // With times_ = 2 a slice is 0.5; t = 0.6 lies 0.1 into the second, below 0.25, so the
    // opposite visibility shows.
    const double within = std::fmod(double(t), slice);
    target_->setVisible(within < slice / 2 ? !startVisible_ : startVisible_);
}

} // namespace eng
