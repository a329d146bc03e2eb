/*
 * Moves a node by interpolating its position: init stores the end point or the delta,
 * startWithTarget captures the start, and update works from both, so it needs startWithTarget
 * first.
 */
#include "actions/MoveActions.h"

namespace eng {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) { return createWithInit<MoveTo>(duration, position); }

bool MoveTo::init(float duration, Vec2 position)
{
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    if (!target_) return;
    // end_ is used as it is at the end, because start_ + (end_ - start_) can miss it by a float
    // rounding error.
    target_->setPosition(t >= 1 ? end_ : start_ + (end_ - start_) * t);
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return createWithInit<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta)
{
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t)
{
    if (!target_) return;
    target_->setPosition(start_ + delta_ * (t >= 1 ? 1.0f : t));
}

} // namespace eng
