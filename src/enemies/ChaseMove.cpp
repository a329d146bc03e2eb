/*
 * Carries a node in a straight line to a goal, at most speed times dt per step.
 */
#include "enemies/ChaseMove.h"

#include "core/DetMath.h"
#include <cmath>

eng::RefPtr<ChaseMove> ChaseMove::create(float speed, eng::Vec2 goal)
{
    return eng::createWithInit<ChaseMove>(speed, goal);
}

bool ChaseMove::init(float speed, eng::Vec2 goal)
{
    speed_ = speed > 0 ? speed : 0;
    goal_ = goal;
    return true;
}

void ChaseMove::step(float dt)
{
    if (!target_) return;
    const eng::Vec2 from = target_->getPosition();
    const eng::Vec2 towards = goal_ - from;
    const float left = eng::hypot(towards.x, towards.y);
    const float reach = speed_ * dt;
    // Landing exactly here prevents overshoot, and a node already on the goal never reaches the
    // division by left.
    if (left <= reach) {
        target_->setPosition(goal_);
        return;
    }
    target_->setPosition(from + towards * (reach / left));
}
