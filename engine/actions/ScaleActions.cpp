/*
 * Scales a node on x and y separately, both actions sharing one helper that interpolates between a
 * start and an end scale. ScaleTo knows its end from init, while ScaleBy can only work it out in
 * startWithTarget, from the scale the node has then.
 */
#include "actions/ScaleActions.h"

namespace eng {

namespace {

void applyScale(Node& node, Vec2 start, Vec2 end, float t)
{
    const Vec2 s = t >= 1 ? end : start + (end - start) * t;
    node.setScaleX(s.x);
    node.setScaleY(s.y);
}

} // namespace

RefPtr<ScaleTo> ScaleTo::create(float duration, float s) { return createWithInit<ScaleTo>(duration, s, s); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy)
{
    return createWithInit<ScaleTo>(duration, sx, sy);
}

bool ScaleTo::init(float duration, float sx, float sy)
{
    end_ = {sx, sy};
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = {target->getScaleX(), target->getScaleY()};
}

void ScaleTo::update(float t)
{
    if (target_) applyScale(*target_, start_, end_, t);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float s) { return createWithInit<ScaleBy>(duration, s, s); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float sx, float sy)
{
    return createWithInit<ScaleBy>(duration, sx, sy);
}

bool ScaleBy::init(float duration, float sx, float sy)
{
    factor_ = {sx, sy};
    return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = {target->getScaleX(), target->getScaleY()};
    // A start of 2 with factor 1.5 ends at 3, so t = 0.5 sets 2.5; an axis that starts at 0 stays
    // at 0.
    end_ = {start_.x * factor_.x, start_.y * factor_.y};
}

void ScaleBy::update(float t)
{
    if (target_) applyScale(*target_, start_, end_, t);
}

} // namespace eng
