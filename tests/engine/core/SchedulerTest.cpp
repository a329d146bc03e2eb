/*
 * Checks when timers and updates run, by comparing the step numbers that probes record with
 * numbers worked out by hand. A test schedules a probe's callbacks, runs whole steps through the
 * fixture and reads the recorded lists. One second is 60 steps, except where the interval tests
 * set another step length. Many tests install a hook that changes the schedule from inside a
 * callback, because starting, cancelling or replacing work in the middle of a step is where the
 * order within a step matters.
 */
#include "engine/core/EngineFixture.h"

#include "actions/Actions.h"
#include "core/Scheduler.h"

using enginetest::EngineFixture;
using enginetest::Probe;

namespace {

using Steps = std::vector<std::uint64_t>;

// Both ends are included: everyNth(6, 6, 20) gives 6, 12, 18. The distance n must be above 0 or
// the loop does not end, and a first beyond last gives an empty list.
Steps everyNth(std::uint64_t n, std::uint64_t first, std::uint64_t last)
{
    Steps s;
    for (std::uint64_t k = first; k <= last; k += n)
        s.push_back(k);
    return s;
}

// everySteps is the interval divided by the step length, but at least 1: 0.1 s at 1/50 s is 5
// steps, and an interval of 0 fires in each step.
struct IntervalCase {
    double stepSeconds;
    float interval;
    std::uint64_t everySteps;
};

class TimerIntervals : public EngineFixture, public ::testing::WithParamInterface<IntervalCase> {};

} // namespace

// A long run: float rounding must never add or drop a step. As floats,
// 1/60 s rounds up and 1/50 s rounds down, so both directions are covered.
TEST_P(TimerIntervals, FireOnExactStepsForAnHour)
{
    const IntervalCase c = GetParam();
    eng::Director::instance().setAnimationInterval(c.stepSeconds);
    auto p = addProbe();
    p->schedule(&Probe::tickA, c.interval);
    // An hour is 216000 steps at 1/60 s and 180000 at 1/50 s. The division may land just beside
    // the whole number, so it is rounded and not cut off. runSeconds() would not do here, as it
    // assumes 60 steps per second.
    const int steps = int(std::lround(3600 / c.stepSeconds));
    runSteps(steps);
    EXPECT_EQ(p->stepsA, everyNth(c.everySteps, c.everySteps, steps));
}

INSTANTIATE_TEST_SUITE_P(Clock, TimerIntervals,
                         ::testing::Values(IntervalCase{1 / 60.0, 1.0f / 60.0f, 1}, IntervalCase{1 / 60.0, 0.0f, 1},
                                           IntervalCase{1 / 60.0, 0.1f, 6}, IntervalCase{1 / 60.0, 0.5f, 30},
                                           IntervalCase{1 / 60.0, 1.0f, 60}, IntervalCase{1 / 60.0, 2.0f, 120},
                                           IntervalCase{1 / 50.0, 0.02f, 1}, IntervalCase{1 / 50.0, 0.1f, 5},
                                           IntervalCase{1 / 50.0, 2.0f, 100}));

TEST_F(EngineFixture, TimerCallbacksGetTheStepLength)
{
    auto p = addProbe();
    p->schedule(&Probe::tickA, 0.5f);
    runSteps(60);
    ASSERT_EQ(p->dts.size(), 2u);
    // The callback is given the length of one step, not the 0.5 s since it last fired.
    EXPECT_FLOAT_EQ(p->dts[0], 1.0f / 60.0f);
}

TEST_F(EngineFixture, TimerShorterThanAStepFiresOncePerStep)
{
    auto p = addProbe();
    // Several intervals fit into one step, but the missed firings are not made up.
    p->schedule(&Probe::tickA, 0.004f);
    runSteps(10);
    EXPECT_EQ(p->stepsA, everyNth(1, 1, 10));
}

struct DelayCase {
    float interval;
    // Counts the firings after the first, so a timer with repeat 2 fires three times.
    unsigned repeat;
    // If above 0 it replaces the wait before the first firing and is not added to the interval:
    // delay 0.5 with interval 1.0 fires at step 30, then at 90.
    float delay;
    Steps expected; // within the first 200 steps
};

class TimerDelays : public EngineFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(TimerDelays, FirstFiringAfterTheDelayThenEveryInterval)
{
    const DelayCase c = GetParam();
    auto p = addProbe();
    p->schedule(&Probe::tickA, c.interval, c.repeat, c.delay);
    runSteps(200);
    EXPECT_EQ(p->stepsA, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Clock, TimerDelays,
                         ::testing::Values(
                             // No delay: the first firing waits one interval.
                             DelayCase{1.0f, 2, 0.0f, {60, 120, 180}},
                             // Delay, then the interval.
                             DelayCase{1.0f, 1, 0.5f, {30, 90}},
                             // repeat 0: fires once.
                             DelayCase{0.25f, 0, 2.0f, {120}},
                             // Repeating every step after a delay.
                             DelayCase{0.0f, 3, 3.0f, {180, 181, 182, 183}}));

TEST_F(EngineFixture, ScheduleOnceFiresOnceAfterTheDelay)
{
    auto p = addProbe();
    p->scheduleOnce(&Probe::tickA, 1.5f);
    runSteps(300);
    EXPECT_EQ(p->stepsA, Steps{90});
    EXPECT_FALSE(p->isScheduled(&Probe::tickA));
}

TEST_F(EngineFixture, TimerThatCancelsItselfRunsExactlyOnce)
{
    auto p = addProbe();
    // The timer is cancelled while its own callback is still running, so the scheduler has to cope
    // with losing the entry it is working on.
    p->fireA = [](Probe& self) { self.unschedule(&Probe::tickA); };
    p->schedule(&Probe::tickA, 0.0f);
    runSteps(10);
    EXPECT_EQ(p->stepsA, Steps{1});
    EXPECT_FALSE(p->isScheduled(&Probe::tickA));
}

TEST_F(EngineFixture, ReschedulingARunningTimerOnlyUpdatesItsInterval)
{
    auto p = addProbe();
    // From inside its own callback: fires at 60, then every 0.5 s.
    p->fireA = [](Probe& self) { self.schedule(&Probe::tickA, 0.5f); };
    p->schedule(&Probe::tickA, 1.0f);
    runSteps(150);
    EXPECT_EQ(p->stepsA, (Steps{60, 90, 120, 150}));

    // From outside: the elapsed time is kept, the timer is not restarted.
    auto q = addProbe();
    // Scheduled after step 150. Half of the second has passed when it is scheduled again, so it
    // fires at 150 + 60 = 210; a restart would have moved that to 240, past the end of the run.
    q->schedule(&Probe::tickB, 1.0f);
    runSteps(30);
    q->schedule(&Probe::tickB, 1.0f);
    runSteps(30);
    EXPECT_EQ(q->stepsB, Steps{210});
}

// The entry-stream pattern: the callback cancels its own timer and then
// schedules itself again with a new delay.
TEST_F(EngineFixture, CancelThenRescheduleFromOwnCallbackStartsANewTimer)
{
    auto p = addProbe();
    p->fireA = [](Probe& self) {
        self.unschedule(&Probe::tickA);
        // The probe records the step before it runs the hook, so the third firing already sees a
        // size of 3 and does not schedule again.
        if (self.stepsA.size() < 3) self.schedule(&Probe::tickA, 0.5f);
    };
    p->schedule(&Probe::tickA, 1.0f);
    runSteps(300);
    EXPECT_EQ(p->stepsA, (Steps{60, 90, 120}));
}

TEST_F(EngineFixture, OneShotThatSchedulesItselfAgainFiresAgain)
{
    auto p = addProbe();
    // The first firing at step 30 starts a new wait of 15 steps, giving 45; the second sees a size
    // of 2 and stops.
    p->fireA = [](Probe& self) {
        if (self.stepsA.size() < 2) self.scheduleOnce(&Probe::tickA, 0.25f);
    };
    p->scheduleOnce(&Probe::tickA, 0.5f);
    runSteps(200);
    EXPECT_EQ(p->stepsA, (Steps{30, 45}));
}

TEST_F(EngineFixture, EverythingStartedDuringAStepFirstAdvancesInTheNextStep)
{
    auto p = addProbe();
    // Timers run before actions and updates, so without a rule the new update and action would
    // still get their turn in step 1. They must wait for step 2, which leaves x at 2 after step 3.
    p->fireA = [](Probe& self) {
        self.unschedule(&Probe::tickA);
        self.schedule(&Probe::tickB, 0.0f);
        self.scheduleUpdate();
        self.runAction(eng::MoveBy::create(1.0f, {60, 0}).get());
    };
    p->schedule(&Probe::tickA, 0.0f);
    runSteps(1);
    EXPECT_EQ(p->getPosition().x, 0);
    EXPECT_TRUE(p->stepsUpdate.empty());
    runSteps(2);
    EXPECT_EQ(p->stepsA, Steps{1});
    EXPECT_EQ(p->stepsB, (Steps{2, 3}));
    EXPECT_EQ(p->stepsUpdate, (Steps{2, 3}));
    EXPECT_NEAR(p->getPosition().x, 2, 1e-4);
}

TEST_F(EngineFixture, CancellingAnotherTimerInsideACallbackSkipsItThisStep)
{
    auto p = addProbe();
    // tickA was scheduled first and so fires first, while tickB is still due in the same step. In
    // later steps there is nothing left to cancel and the call does nothing.
    p->fireA = [](Probe& self) { self.unschedule(&Probe::tickB); };
    p->schedule(&Probe::tickA, 0.0f);
    p->schedule(&Probe::tickB, 0.0f);
    runSteps(3);
    EXPECT_EQ(p->stepsA.size(), 3u);
    EXPECT_TRUE(p->stepsB.empty());
}

TEST_F(EngineFixture, StepOrderIsTimersThenActionsThenUpdatesByPriority)
{
    std::vector<std::string> log;
    auto late = addProbe(&log);
    late->name = "late";
    auto early = addProbe(&log);
    early->name = "early";
    auto timed = addProbe(&log);
    timed->name = "timer";
    // Scheduled before "early", so that only the priority can put it last; lower numbers run
    // first.
    late->scheduleUpdate(5);
    early->scheduleUpdate(-5);
    timed->schedule(&Probe::tickA, 0.0f);
    timed->runAction(eng::CallFunc::create([&log] { log.push_back("action"); }).get());
    runSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"timer:A", "action", "early:update", "late:update"}));
}

TEST_F(EngineFixture, UpdatesOfEqualPriorityRunInOrderOfScheduling)
{
    std::vector<std::string> log;
    std::vector<eng::RefPtr<Probe>> probes;
    for (const char* name : {"a", "b", "c"}) {
        probes.push_back(addProbe(&log));
        probes.back()->name = name;
        probes.back()->scheduleUpdate(1);
    }
    runSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update", "c:update"}));
}

TEST_F(EngineFixture, UpdateRegisteredDuringTheUpdatePhaseStartsNextStep)
{
    auto first = addProbe();
    auto second = addProbe();
    // Priority -100 comes before the running update, so it has no turn left in step 1. In step 2
    // it runs first, and being scheduled again afterwards does not give it a second run.
    first->onUpdate = [&second](Probe&) { second->scheduleUpdate(-100); };
    first->scheduleUpdate();
    runSteps(2);
    EXPECT_EQ(second->stepsUpdate, Steps{2});
}

TEST_F(EngineFixture, UnscheduleUpdateInsideTheUpdateStopsIt)
{
    auto p = addProbe();
    p->onUpdate = [](Probe& self) { self.unscheduleUpdate(); };
    p->scheduleUpdate();
    runSteps(5);
    EXPECT_EQ(p->stepsUpdate, Steps{1});
}

TEST_F(EngineFixture, PausedTargetNeitherTimesNorUpdatesUntilResumed)
{
    auto p = addProbe();
    p->schedule(&Probe::tickA, 0.5f);
    p->scheduleUpdate();
    runSteps(20);
    p->pauseSchedulerAndActions();
    EXPECT_TRUE(eng::Director::instance().getScheduler().isTargetPaused(p.get()));
    runSteps(100);
    // Started while frozen: frozen too.
    p->schedule(&Probe::tickB, 0.0f);
    runSteps(1);
    p->resumeSchedulerAndActions();
    runSteps(10);
    // The timer needs 30 steps. It has 20 when paused, the 101 paused steps add nothing, and the
    // tenth step after resuming is 20 + 101 + 10 = 131.
    EXPECT_EQ(p->stepsA, Steps{131}); // 20 steps before, 10 after the pause
    EXPECT_EQ(p->stepsUpdate.size(), 30u);
    EXPECT_EQ(p->stepsB.size(), 10u);
}

TEST_F(EngineFixture, NodeOffTheSceneKeepsItsTimersFrozenUntilItEnters)
{
    auto p = Probe::create();
    p->schedule(&Probe::tickA, 0.0f);
    p->scheduleUpdate();
    runSteps(5);
    EXPECT_TRUE(p->stepsA.empty());
    EXPECT_TRUE(p->stepsUpdate.empty());
    scene().addChild(p.get());
    runSteps(2);
    // The step count goes on while the node is off the scene, so the first firing is in step 6,
    // and the five frozen steps are not made up.
    EXPECT_EQ(p->stepsA, (Steps{6, 7}));
    EXPECT_EQ(p->stepsUpdate, (Steps{6, 7}));
    p->removeFromParent(false);
    runSteps(2);
    EXPECT_EQ(p->stepsA.size(), 2u);
}

TEST_F(EngineFixture, UnscheduleAllSelectorsCancelsTimersAndUpdate)
{
    auto p = addProbe();
    p->schedule(&Probe::tickA, 0.0f);
    p->schedule(&Probe::tickB, 0.0f);
    p->scheduleUpdate();
    runSteps(1);
    p->unscheduleAllSelectors();
    runSteps(3);
    // One firing each from the two timers and the update in step 1, and none after the cancel.
    EXPECT_EQ(p->stepsA.size() + p->stepsB.size() + p->stepsUpdate.size(), 3u);
    EXPECT_FALSE(p->isScheduled(&Probe::tickA));
}

TEST_F(EngineFixture, TimersAreKeyedByTargetAndFunction)
{
    auto p = addProbe();
    auto q = addProbe();
    p->schedule(&Probe::tickA, 0.0f);
    q->schedule(&Probe::tickA, 0.0f);
    p->schedule(&Probe::tickB, 0.0f);
    // Must leave the same function on q and the other function on p alone.
    p->unschedule(&Probe::tickA);
    runSteps(2);
    EXPECT_TRUE(p->stepsA.empty());
    EXPECT_EQ(p->stepsB.size(), 2u);
    EXPECT_EQ(q->stepsA.size(), 2u);
}

TEST_F(EngineFixture, SchedulerHoldsItsTargetsAndLetsGoWhenCancelled)
{
    int destroyed = 0;
    Probe* raw = nullptr;
    {
        auto p = Probe::create(nullptr, &destroyed);
        raw = p.get();
        // The probe is in no tree, so once the block ends the scheduler's share is the only one,
        // and raw is valid only as long as that lasts.
        p->schedule(&Probe::tickA, 0.0f);
    }
    runSteps(1);
    EXPECT_EQ(destroyed, 0);
    // Gives up the last hold on the probe; raw must not be used after this call.
    raw->unscheduleAllSelectors();
    runSteps(1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(EngineFixture, BadTimesCountAsZero)
{
    auto p = addProbe();
    // A NaN compares false with any number, so a plain test for a negative value would let it
    // through. Both bad values count as 0, so the timer fires in each step from the first.
    p->schedule(&Probe::tickA, -1.0f, eng::kRepeatForever, std::nanf(""));
    runSteps(2);
    EXPECT_EQ(p->stepsA, (Steps{1, 2}));
}
