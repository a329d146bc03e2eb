// Per-node timers and per-frame updates, advanced in whole fixed steps.
//
// Timing rule: a timer adds each step's length to its elapsed time (double
// precision) and fires when elapsed >= due - 1e-6 s, where due is the delay
// before the first firing (the interval when the delay is 0) and the interval
// after it. Firing subtracts `due` and drops a remainder within 1e-6 s of
// zero, so 1/60 s fires every step, 0.1 s every 6th and 2.0 s every 120th for
// ever, with no step gained or lost to rounding. A timer fires at most once
// per step: an interval shorter than a step (or 0) fires every step. The
// callback receives the step length.
//
// Order within one tick: timers (in order of scheduling), then actions, then
// per-frame updates by priority (lower first, ties in order of scheduling).
// A callback may schedule or cancel anything, including itself: a cancelled
// entry is skipped from then on, and whatever is scheduled, run or
// registered during a tick first advances in the next tick (an action
// started by a timer callback in step n takes its first step in step n + 1).
// Re-scheduling a running timer only updates its interval; re-scheduling a
// timer from inside its own last firing (a one-shot that schedules itself
// again) starts it afresh.
// Every target is held by a reference while it has entries here. Cancelled
// entries let go of their targets at the end of a tick (unscheduleAll outside
// a tick at once), never in the middle of a call that cancels them, so a node
// can stop its own timers and actions without being freed under its feet.
// Live timers are also listed by target and live updates counted by target,
// so scheduling, cancelling, pausing and resuming one node never walks the
// timers of every other node.
#pragma once

#include "core/Node.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class ActionManager;

class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(Node* target, TimerSelector fn, float interval, unsigned repeat, float delay, bool paused);
    void unschedule(Node* target, TimerSelector fn);
    // False from inside the last firing of a timer whose repeats are used up.
    [[nodiscard]] bool isScheduled(const Node* target, TimerSelector fn) const;
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    void unscheduleAllForTarget(Node* target);
    // Freeze or thaw the target's timers, update and actions.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // True when the target has frozen timers, update or actions.
    [[nodiscard]] bool isTargetPaused(const Node* target) const;
    // Cancels every timer, update and action of every target.
    void unscheduleAll();

    // Advances every unpaused timer, action and update by one step of dt seconds.
    void tick(float dt);

    [[nodiscard]] ActionManager& actionManager() { return *actions_; }

  private:
    struct Timer {
        RefPtr<Node> target;
        TimerSelector fn = nullptr;
        double interval = 0;
        double elapsed = 0;
        double delay = 0;
        unsigned repeat = kRepeatForever;
        unsigned timesFired = 0;
        bool delayDone = false;
        bool cancelled = false;
        bool paused = false;
    };
    struct Update {
        RefPtr<Node> target;
        int priority = 0;
        std::uint64_t order = 0;
        bool cancelled = false;
        bool paused = false;
    };

    Timer* findTimer(const Node* target, TimerSelector fn);
    const Timer* findTimer(const Node* target, TimerSelector fn) const;
    void runTimers(float dt);
    void runUpdates(float dt);
    void insertUpdate(Update update);
    void cancelTimer(Timer& timer);
    void cancelUpdate(Update& update);
    void setPaused(const Node* target, bool paused);
    [[nodiscard]] bool hasUpdate(const Node* target) const;
    void purgeCancelled();

    // unique_ptr keeps each Timer in place while callbacks grow the list.
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<Update> updates_;        // sorted by (priority, order)
    std::vector<Update> pendingUpdates_; // registered during a tick
    // Timers not cancelled, by target in order of scheduling; updates not
    // cancelled (in either list), counted by target.
    std::unordered_map<const Node*, std::vector<Timer*>> timersByTarget_;
    std::unordered_map<const Node*, unsigned> updatesByTarget_;
    std::unique_ptr<ActionManager> actions_;
    std::uint64_t updateOrder_ = 0;
    int tickDepth_ = 0;
    bool hasCancelled_ = false;
};

} // namespace eng
