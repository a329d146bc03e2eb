// Per-node timers and per-frame updates, advanced in whole fixed steps.
//
// Timing rule: a timer keeps its elapsed time as a count of steps times the
// step length in double precision and fires when elapsed >= interval - 1e-6 s,
// so 1/60 s fires every step, 0.1 s every 6th and 2.0 s every 120th step with
// no drift. Interval 0 fires every step. After firing, the interval is
// subtracted (not reset), so a timer never loses or gains a step over time.
// The delay counts the same way before the first firing.
//
// Order within one tick: timers (in order of scheduling), then actions, then
// per-frame updates by priority (lower first, ties in order of scheduling).
// A callback may schedule or cancel anything, including itself: a cancelled
// entry is skipped from then on, a new entry first runs on the next tick, and
// re-scheduling a running timer only updates its interval.
// Every target is held by a reference while it has entries here.
#pragma once

#include "core/Node.h"

#include <cstdint>
#include <memory>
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
    [[nodiscard]] bool isScheduled(const Node* target, TimerSelector fn) const;
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    void unscheduleAllForTarget(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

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
    void purgeCancelled();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<Update> updates_;
    std::vector<const Node*> pausedTargets_;
    std::unique_ptr<ActionManager> actions_;
    std::uint64_t updateOrder_ = 0;
    int tickDepth_ = 0;
};

} // namespace eng
