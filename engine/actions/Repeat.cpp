#include "actions/Repeat.h"

namespace eng {

RefPtr<Repeat> Repeat::create(FiniteTimeAction* inner, unsigned times) { return createWithInit<Repeat>(inner, times); }

bool Repeat::init(FiniteTimeAction* inner, unsigned times)
{
    if (!inner) return false;
    inner_ = RefPtr(inner);
    times_ = times;
    total_ = double(inner->getDuration()) * double(times);
    return initWithDuration(float(total_));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    pass_ = 0;
    passStarted_ = false;
}

void Repeat::stop()
{
    // Passes that ended in update were stopped there, so only an open one is stopped here.
    if (passStarted_) inner_->stop();
    passStarted_ = false;
    ActionInterval::stop();
}

void Repeat::step(float dt)
{
    elapsed_ += double(dt);
    advanceTo(elapsed_, !(total_ > 0));
}

void Repeat::update(float t)
{
    const bool atEnd = t >= 1;
    advanceTo(atEnd ? total_ : double(t) * total_, atEnd);
}

// A pass ends once `now` is within one pass's rounding allowance of its
// end; the allowance never grows with the count, so a long repeat keeps
// the timing of a short one.
void Repeat::advanceTo(double now, bool atEnd)
{
    if (!target_) return;
    const unsigned runs = this->runs();
    const double d = inner_->getDuration();
    const double tolerance = timeTolerance(d);
    while (pass_ < times_) {
        if (!passStarted_) {
            passStarted_ = true;
            inner_->startWithTarget(target_);
        }
        const double start = d * double(pass_);
        if (atEnd || now >= start + d - tolerance) {
            inner_->update(1);
            if (this->runs() != runs) return;
            inner_->stop();
            passStarted_ = false;
            ++pass_;
            continue;
        }
        const double into = now - start;
        inner_->update(into > tolerance ? float(into / d) : 0.0f);
        return;
    }
}

RefPtr<RepeatForever> RepeatForever::create(ActionInterval* inner) { return createWithInit<RepeatForever>(inner); }

bool RepeatForever::init(ActionInterval* inner)
{
    inner_ = RefPtr(inner);
    return inner != nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (target_) inner_->stop();
    Action::stop();
}

// A pass that ends inside this step restarts at once and gets the rest of
// the step. A pass of zero length restarts once per step.
void RepeatForever::step(float dt)
{
    if (!target_) return;
    const unsigned runs = this->runs();
    inner_->step(dt);
    while (runs == this->runs() && inner_->isDone()) {
        // Read before the restart: with 2.5 elapsed of 2, the restarted action is stepped by the
        // remaining 0.5.
        const double left = inner_->getElapsed() - double(inner_->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0 || left <= timeTolerance(inner_->getDuration())) return;
        inner_->step(float(left));
    }
}

} // namespace eng
