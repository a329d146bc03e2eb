/*
 * Runs several actions side by side on one target, turning its own 0..1 progress into seconds and
 * then into each part's own progress. startWithTarget starts the parts, update finishes and stops
 * each as its time passes, and stop closes those still open. Parts are updated in list order, so
 * of two running parts that set the same property the later one wins.
 */
#include "actions/Spawn.h"

#include <algorithm>

namespace eng {

RefPtr<Spawn> Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions.begin(), actions.end()));
}

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    return createWithInit<Spawn>(actions);
}

bool Spawn::init(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    parts_.clear();
    total_ = 0;
    for (const RefPtr<FiniteTimeAction>& a : actions) {
        if (!a) continue;
        parts_.push_back({a, false});
        total_ = std::max(total_, double(a->getDuration()));
    }
    return initWithDuration(float(total_));
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (Part& p : parts_) {
        p.finished = false;
        p.action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (Part& p : parts_) {
        if (!p.finished) p.action->stop();
        // Keeps a second stop() from stopping the parts again.
        p.finished = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    if (!target_) return;
    const unsigned runs = this->runs();
    const bool atEnd = t >= 1;
    const double now = atEnd ? total_ : double(t) * total_;
    const double tolerance = timeTolerance(total_);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].finished) continue;
        FiniteTimeAction& part = *parts_[i].action;
        const double d = part.getDuration();
        // With parts of 1 and 4 seconds, t = 0.5 gives now = 2: the first gets update(1), the
        // second 0.5.
        if (atEnd || now >= d - tolerance) {
            part.update(1);
            if (this->runs() != runs) return;
            part.stop();
            parts_[i].finished = true;
        } else {
            part.update(now > 0 ? float(now / d) : 0.0f);
            // Checked here too, since the loop goes on to further parts.
            if (this->runs() != runs) return;
        }
    }
}

} // namespace eng
