/*
 * Plays a list of actions in order by turning its own 0..1 progress into seconds and finding the
 * part those seconds fall in. init builds the table of end times, startWithTarget rewinds to the
 * first part without starting it, and update starts, finishes and stops parts as time passes them.
 */
#include "actions/Sequence.h"

namespace eng {

RefPtr<Sequence> Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions.begin(), actions.end()));
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    return createWithInit<Sequence>(actions);
}

bool Sequence::init(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    actions_.clear();
    ends_.clear();
    total_ = 0;
    for (const RefPtr<FiniteTimeAction>& a : actions) {
        // Skipped before both push_backs, so actions_ and ends_ keep matching indexes.
        if (!a) continue;
        actions_.push_back(a);
        total_ += double(a->getDuration());
        ends_.push_back(total_);
    }
    return initWithDuration(float(total_));
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    if (!target_) return;
    const unsigned runs = this->runs();
    const bool atEnd = t >= 1;
    const double now = atEnd ? total_ : double(t) * total_;
    const double tolerance = timeTolerance(total_);
    // With parts of 1 and 3 seconds, t = 0.5 gives now = 2: the first gets update(1) and is
    // stopped, then the second starts and gets 1/3.
    while (current_ < actions_.size()) {
        FiniteTimeAction& part = *actions_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            part.startWithTarget(target_);
        }
        const double start = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double end = ends_[current_];
        if (atEnd || now >= end - tolerance) {
            part.update(1);
            // The part's update may have run a callback; if runs() changed meanwhile, current_
            // must not be advanced.
            if (this->runs() != runs) return;
            part.stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // A part that has just begun starts at 0, not at rounding noise.
        const double into = now - start;
        part.update(into > tolerance ? float(into / (end - start)) : 0.0f);
        return;
    }
}

} // namespace eng
