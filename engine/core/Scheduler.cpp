/*
 * Runs a frame's timed work: a tick fires the due timers, steps the actions, then calls the
 * per-frame updates in priority order. Timers and updates sit in lists that own a share of their
 * target, while side tables keyed by node cover only the live ones. Cancelling marks an entry and
 * takes it out of its table; the entry and its share of the target last until a purge, normally at
 * the end of a tick. That lets callbacks schedule and cancel while the lists are being walked.
 */
#include "core/Scheduler.h"

#include "actions/ActionManager.h"

#include <algorithm>

namespace eng {

namespace {

// Seconds; absorbs the rounding of summed float steps.
constexpr double kTolerance = 1e-6;

// Negative and NaN times count as 0.
double seconds(float s) { return s > 0 ? double(s) : 0.0; }

// Moves the entries that `dead` picks from `list` into `out`, keeping order.
template <class T, class Pred> void compact(std::vector<T>& list, std::vector<T>& out, Pred dead)
{
    // For A, dead B, C: A stays, B goes to `out`, C moves from slot 2 to slot 1, and the resize to
    // 2 trims the moved-from tail. The index test avoids moving an entry onto itself.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (dead(list[i])) {
            out.push_back(std::move(list[i]));
        } else if (kept++ != i) {
            list[kept - 1] = std::move(list[i]);
        }
    }
    list.resize(kept);
}

} // namespace

Scheduler::Scheduler() : actions_(std::make_unique<ActionManager>()) {}

Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const Node* target, TimerSelector fn)
{
    const auto found = timersByTarget_.find(target);
    if (found == timersByTarget_.end()) return nullptr;
    for (Timer* t : found->second) {
        if (t->fn == fn) return t;
    }
    return nullptr;
}

// The timer must not be cancelled already: the erase below relies on finding it in its target's
// list.
void Scheduler::cancelTimer(Timer& timer)
{
    timer.cancelled = true;
    hasCancelled_ = true;
    const auto found = timersByTarget_.find(timer.target.get());
    if (found == timersByTarget_.end()) return;
    std::vector<Timer*>& list = found->second;
    list.erase(std::find(list.begin(), list.end(), &timer));
    if (list.empty()) timersByTarget_.erase(found);
}

void Scheduler::cancelUpdate(Update& update)
{
    update.cancelled = true;
    hasCancelled_ = true;
    const auto found = updatesByTarget_.find(update.target.get());
    // The entry goes when the count reaches zero, so hasUpdate can test for mere presence.
    if (found != updatesByTarget_.end() && --found->second == 0) updatesByTarget_.erase(found);
}

bool Scheduler::hasUpdate(const Node* target) const { return updatesByTarget_.count(target) != 0; }

const Scheduler::Timer* Scheduler::findTimer(const Node* target, TimerSelector fn) const
{
    return const_cast<Scheduler*>(this)->findTimer(target, fn);
}

void Scheduler::schedule(Node* target, TimerSelector fn, float interval, unsigned repeat, float delay, bool paused)
{
    if (!target || !fn) return;
    if (Timer* t = findTimer(target, fn)) {
        t->interval = seconds(interval);
        // True only while the last callback is running, since runTimers cancels the timer right
        // after it. With repeat 0, timesFired is 1 by then, so a callback that schedules itself
        // again re-arms the timer here, and the zeroed count keeps runTimers from cancelling it.
        const bool exhausted = t->repeat != kRepeatForever && t->timesFired > t->repeat;
        if (exhausted) {
            t->repeat = repeat;
            t->delay = seconds(delay);
            t->delayDone = t->delay == 0;
            t->timesFired = 0;
            t->elapsed = 0;
        }
        return;
    }
    auto t = std::make_unique<Timer>();
    t->target = RefPtr(target);
    t->fn = fn;
    t->interval = seconds(interval);
    t->delay = seconds(delay);
    // Without a delay the first firing waits one interval; with one, it waits the delay alone.
    t->delayDone = t->delay == 0;
    t->repeat = repeat;
    t->paused = paused;
    // The raw pointer stays valid when timers_ grows, because only the unique_ptr moves, not the
    // Timer.
    timersByTarget_[target].push_back(t.get());
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, TimerSelector fn)
{
    if (Timer* t = findTimer(target, fn)) cancelTimer(*t);
}

bool Scheduler::isScheduled(const Node* target, TimerSelector fn) const
{
    const Timer* t = findTimer(target, fn);
    // Already false inside the last callback of a limited timer.
    return t && (t->repeat == kRepeatForever || t->timesFired <= t->repeat);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused)
{
    if (!target) return;
    for (std::vector<Update>* list : {&updates_, &pendingUpdates_}) {
        for (Update& u : *list) {
            if (!hasUpdate(target)) break;
            if (u.cancelled || u.target.get() != target) continue;
            // The same priority keeps the existing entry with its place and paused state; another
            // priority cancels it and registers anew below.
            if (u.priority == priority) return;
            cancelUpdate(u);
        }
    }
    Update update{RefPtr(target), priority, ++updateOrder_, false, paused};
    ++updatesByTarget_[target];
    // Inserting now could shift or reallocate updates_ under runUpdates, so a registration made
    // during a tick first runs in the next one.
    if (tickDepth_ > 0) {
        pendingUpdates_.push_back(std::move(update));
    } else {
        insertUpdate(std::move(update));
    }
}

void Scheduler::insertUpdate(Update update)
{
    // After every entry of the same priority: orders only grow.
    const auto at = std::upper_bound(updates_.begin(), updates_.end(), update.priority,
                                     [](int priority, const Update& u) { return priority < u.priority; });
    updates_.insert(at, std::move(update));
}

void Scheduler::unscheduleUpdate(Node* target)
{
    for (std::vector<Update>* list : {&updates_, &pendingUpdates_}) {
        for (Update& u : *list) {
            if (!hasUpdate(target)) return;
            if (u.target.get() == target && !u.cancelled) cancelUpdate(u);
        }
    }
}

void Scheduler::unscheduleAllForTarget(Node* target)
{
    if (const auto found = timersByTarget_.find(target); found != timersByTarget_.end()) {
        // Taken out first, as erasing the table entry destroys the vector it holds.
        const std::vector<Timer*> list = std::move(found->second);
        timersByTarget_.erase(found);
        for (Timer* t : list)
            t->cancelled = true;
        hasCancelled_ = true;
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll()
{
    for (const std::unique_ptr<Timer>& t : timers_)
        t->cancelled = true;
    for (Update& u : updates_)
        u.cancelled = true;
    for (Update& u : pendingUpdates_)
        u.cancelled = true;
    timersByTarget_.clear();
    updatesByTarget_.clear();
    hasCancelled_ = true;
    actions_->removeAllActions();
    // Inside a tick the purge would free the Timer whose callback is running and shrink the list
    // runTimers walks by a fixed count; tick purges at its end instead.
    if (tickDepth_ == 0) purgeCancelled();
}

// Cancelled timers and updates never run again, so only live ones change.
void Scheduler::pauseTarget(Node* target)
{
    setPaused(target, true);
    actions_->pauseTarget(target);
}

void Scheduler::resumeTarget(Node* target)
{
    setPaused(target, false);
    actions_->resumeTarget(target);
}

void Scheduler::setPaused(const Node* target, bool paused)
{
    if (const auto found = timersByTarget_.find(target); found != timersByTarget_.end()) {
        for (Timer* t : found->second)
            t->paused = paused;
    }
    if (!hasUpdate(target)) return;
    for (std::vector<Update>* list : {&updates_, &pendingUpdates_}) {
        for (Update& u : *list) {
            if (u.target.get() == target && !u.cancelled) u.paused = paused;
        }
    }
}

// One frozen timer, update or action state is enough to answer true.
bool Scheduler::isTargetPaused(const Node* target) const
{
    if (const auto found = timersByTarget_.find(target); found != timersByTarget_.end()) {
        for (const Timer* t : found->second) {
            if (t->paused) return true;
        }
    }
    if (hasUpdate(target)) {
        for (const std::vector<Update>* list : {&updates_, &pendingUpdates_}) {
            for (const Update& u : *list) {
                if (!u.cancelled && u.paused && u.target.get() == target) return true;
            }
        }
    }
    return actions_->isTargetPaused(target);
}

void Scheduler::tick(float dt)
{
    if (tickDepth_ > 0) return; // a callback cannot run a tick inside a tick
    ++tickDepth_;
    actions_->beginTick();
    runTimers(dt);
    actions_->update(dt);
    runUpdates(dt);
    --tickDepth_;
    std::vector<Update> pending;
    pending.swap(pendingUpdates_);
    // Merged before the purge, so a registration cancelled while it was pending is dropped in this
    // same tick.
    for (Update& u : pending)
        insertUpdate(std::move(u));
    if (hasCancelled_) purgeCancelled();
}

// Timers added by callbacks sit past `count` and wait for the next tick.
// Each Timer stays in place (unique_ptr) and is only freed by the purge, so
// `t` survives whatever the callback does.
void Scheduler::runTimers(float dt)
{
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i].get();
        if (t->cancelled || t->paused) continue;
        t->elapsed += double(dt);
        // The delay governs the first firing only, the interval those after it.
        const double due = t->delayDone ? t->interval : t->delay;
        if (t->elapsed < due - kTolerance) continue;
        // The remainder carries over: with interval 0.5 and steps of 0.3, it fires at 0.6 and
        // keeps 0.1. With interval 0.1 the same step leaves 0.2, a backlog that is dropped, so a
        // timer fires at most once a tick.
        t->elapsed -= due;
        // Rounding noise, or a backlog of whole intervals shorter than a step.
        if (t->elapsed < kTolerance || t->elapsed >= t->interval - kTolerance) t->elapsed = 0;
        t->delayDone = true;
        // Counted before the call, so that schedule and isScheduled see the last firing as spent.
        // Repeat 2 gives three firings: the count must reach 3 to exceed it.
        ++t->timesFired;
        const RefPtr<Node> target = t->target; // alive until the callback returns
        (target.get()->*(t->fn))(dt);
        // The callback may have cancelled this timer itself, and cancelTimer must not run twice on
        // it.
        if (!t->cancelled && t->repeat != kRepeatForever && t->timesFired > t->repeat) cancelTimer(*t);
    }
}

// updates_ does not change during a tick: registrations wait in
// pendingUpdates_, cancellations only mark entries.
void Scheduler::runUpdates(float dt)
{
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        // Checked at each entry's turn, so cancelling or pausing a later target takes effect
        // within the same tick.
        if (updates_[i].cancelled || updates_[i].paused) continue;
        const RefPtr<Node> target = updates_[i].target;
        target->update(dt);
    }
}

// The lists are consistent before the dead entries (and maybe their
// targets) are destroyed, so destructors may call back in.
void Scheduler::purgeCancelled()
{
    // Cleared first, so a cancellation made by a destructor below sets it again and the next tick
    // purges that entry.
    hasCancelled_ = false;
    std::vector<std::unique_ptr<Timer>> deadTimers;
    std::vector<Update> deadUpdates;
    compact(timers_, deadTimers, [](const std::unique_ptr<Timer>& t) { return t->cancelled; });
    compact(updates_, deadUpdates, [](const Update& u) { return u.cancelled; });
}

} // namespace eng
