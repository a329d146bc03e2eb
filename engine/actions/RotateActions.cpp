/*
 * Turns a node by interpolating its rotation from the angle read in startWithTarget; RotateTo also
 * works out there the signed turn that update scales by t.
 */
#include "actions/RotateActions.h"

#include <cmath>

namespace eng {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) { return createWithInit<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees)
{
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod leaves a value between -360 and 360, so one correction is enough: 0 to 270 gives 270,
    // then -90.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ <= -180) delta_ += 360;
}

void RotateTo::update(float t)
{
    if (!target_) return;
    // A turn from 350 to 10 runs up towards 370, then the last update sets 10.
    target_->setRotation(t >= 1 ? end_ : start_ + delta_ * t);
}

RefPtr<RotateBy> RotateBy::create(float duration, float deltaDegrees)
{
    return createWithInit<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees)
{
    delta_ = deltaDegrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    if (!target_) return;
    target_->setRotation(start_ + delta_ * (t >= 1 ? 1.0f : t));
}

} // namespace eng
