/*
 * Turns game steps into progress: an interval adds dt to its elapsed time and passes on the
 * fraction, an instant action passes 1.
 */
#include "actions/Action.h"

namespace eng {

void Action::startWithTarget(Node* target)
{
    target_ = target;
    ++runs_;
}

void Action::stop()
{
    target_ = nullptr;
    ++runs_;
}

bool Action::isDone() const { return true; }

void Action::step(float dt) { (void)dt; }

void Action::update(float t) { (void)t; }

// Negative and NaN durations count as 0.
bool ActionInterval::initWithDuration(float d)
{
    duration_ = d > 0 ? d : 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const { return elapsed_ >= double(duration_) - timeTolerance(duration_); }

void ActionInterval::step(float dt)
{
    elapsed_ += double(dt);
    // A duration of 0 is already done here, so the division by it is not reached.
    update(isDone() ? 1.0f : float(elapsed_ / double(duration_)));
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt)
{
    (void)dt;
    // Set before update(), so that a restart from inside the callback can clear it again.
    done_ = true;
    update(1);
}

} // namespace eng
