/*
 * Wraps an inner action and passes start, stop and update on to it, with the progress bent by the
 * subclass's ease. The inner action is driven by update alone.
 */
#include "actions/EaseActions.h"

#include "core/DetMath.h"
#include <cmath>

namespace eng {

bool ActionEase::init(ActionInterval* inner, float rate)
{
    // Written as a negation so that a NaN rate is refused too.
    if (!inner || !(rate > 0) || !std::isfinite(rate)) return false;
    inner_ = RefPtr(inner);
    rate_ = rate;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    if (!target_) return;
    // The end bypasses the curve, so the inner action gets exactly 1.
    inner_->update(t >= 1 ? 1.0f : ease(t <= 0 ? 0.0f : t));
}

RefPtr<EaseIn> EaseIn::create(ActionInterval* inner, float rate) { return createWithInit<EaseIn>(inner, rate); }

float EaseIn::ease(float t) const { return eng::pow(t, rate_); }

RefPtr<EaseOut> EaseOut::create(ActionInterval* inner, float rate) { return createWithInit<EaseOut>(inner, rate); }

float EaseOut::ease(float t) const { return eng::pow(t, 1.0f / rate_); }

RefPtr<EaseInOut> EaseInOut::create(ActionInterval* inner, float rate)
{
    return createWithInit<EaseInOut>(inner, rate);
}

float EaseInOut::ease(float t) const
{
    // At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    const float u = 2 * t;
    if (u < 1) return 0.5f * eng::pow(u, rate_);
    return 1.0f - 0.5f * eng::pow(2.0f - u, rate_);
}

} // namespace eng
