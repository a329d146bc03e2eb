/*
 * Checks how the Director turns time into fixed steps and when scene changes, pause, speed and
 * reset take effect. Tests use runSteps to take a given number of steps and runFrame to pass in
 * wall time, from which the Director works out the steps itself. Probes record the step numbers at
 * which their timers ran, and LoggingScene writes its life cycle into a log owned by the test, so
 * order can be compared as plain lists. The Director is one shared instance, so its state has to
 * be reset between tests.
 */
#include "engine/core/EngineFixture.h"

#include "actions/Actions.h"
#include "input/TouchDispatcher.h"

using enginetest::EngineFixture;
using enginetest::Probe;

namespace {

// A scene that logs its life cycle.
class LoggingScene : public eng::Scene {
  public:
    // The log and name are set after createWithInit returns, and the callbacks use the log without
    // a null check, so nothing in init may trigger them.
    static eng::RefPtr<LoggingScene> create(std::vector<std::string>& log, const char* name)
    {
        auto s = eng::createWithInit<LoggingScene>();
        s->log_ = &log;
        s->name_ = name;
        return s;
    }
    // Logged after the base class has entered, while exit and cleanup are logged before the base
    // class does its part.
    void onEnter() override
    {
        eng::Scene::onEnter();
        log_->push_back(name_ + " enter");
    }
    void onExit() override
    {
        log_->push_back(name_ + " exit");
        eng::Scene::onExit();
    }
    void cleanup() override
    {
        log_->push_back(name_ + " cleanup");
        eng::Scene::cleanup();
    }

  private:
    // Borrowed, not owned: it must stay alive as long as the scene can still be exited or cleaned
    // up.
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

eng::Director& director() { return eng::Director::instance(); }

// The log outlives the scenes, which log again when TearDown resets.
class SceneFlow : public EngineFixture {
  protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Removes the scene left by the base fixture and sets the step count to 0, so each test
        // starts with no running scene and its first step is number 1.
        director().reset();
    }
    std::vector<std::string> log;
};

} // namespace

TEST_F(EngineFixture, StepsAdvanceTheGameClockByTheInterval)
{
    runSteps(120);
    EXPECT_EQ(director().getTotalSteps(), 120u);
    // Compared with a tolerance because 1/60 has no exact binary form; 120 steps come to 2 seconds
    // only up to rounding.
    EXPECT_NEAR(director().getGameTime(), 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(EngineFixture, PauseFreezesTimersActionsAndGameTimeButCountsSteps)
{
    auto p = addProbe();
    p->schedule(&Probe::tickA, 0.0f);
    p->scheduleUpdate();
    p->runAction(eng::MoveBy::create(1.0f, {60, 0}).get());
    runSteps(10);
    director().pause();
    EXPECT_TRUE(director().isPaused());
    // These 50 steps raise the total to 60, but the timers, the move and the game time stay where
    // 10 steps left them: 10 of the 60 units, 10/60 of a second.
    runSteps(50);
    EXPECT_EQ(p->stepsA.size(), 10u);
    EXPECT_EQ(p->stepsUpdate.size(), 10u);
    EXPECT_FLOAT_EQ(p->getPosition().x, 10.0f);
    EXPECT_NEAR(director().getGameTime(), 10.0 / 60.0, 1e-9);
    EXPECT_EQ(director().getTotalSteps(), 60u);
    director().resume();
    // Fifty more steps bring the move to 60 active steps, its full second, so it ends at 60. Had
    // the pause counted, it would have ended sooner.
    runSteps(50);
    EXPECT_FLOAT_EQ(p->getPosition().x, 60.0f);
    EXPECT_EQ(p->stepsA.size(), 60u);
}

TEST_F(SceneFlow, RunWithSceneEntersAtOnce)
{
    auto a = LoggingScene::create(log, "a");
    director().runWithScene(a.get());
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(log, std::vector<std::string>{"a enter"});
}

TEST_F(SceneFlow, ReplaceSceneTakesEffectAtTheStartOfTheNextStep)
{
    auto a = LoggingScene::create(log, "a");
    auto b = LoggingScene::create(log, "b");
    director().runWithScene(a.get());
    auto oldProbe = Probe::create();
    a->addChild(oldProbe.get());
    oldProbe->schedule(&Probe::tickA, 0.0f);
    auto newProbe = Probe::create();
    b->addChild(newProbe.get());
    // Scheduled before its scene has entered; the timer must wait for that and then run in the
    // very step that brings the scene in.
    newProbe->schedule(&Probe::tickA, 0.0f);

    director().replaceScene(b.get());
    // The replacement is just noted so far; the old scene stays the running one until a step
    // begins.
    EXPECT_EQ(director().getRunningScene(), a.get());
    runSteps(1);
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a exit", "a cleanup", "b enter"}));
    // The old scene was cleaned up before the step; the new one steps at once.
    EXPECT_TRUE(oldProbe->stepsA.empty());
    EXPECT_EQ(newProbe->stepsA, std::vector<std::uint64_t>{1});
    EXPECT_FALSE(oldProbe->isScheduled(&Probe::tickA));
}

TEST_F(SceneFlow, ReplacingWithTheRunningSceneChangesNothing)
{
    auto a = LoggingScene::create(log, "a");
    auto b = LoggingScene::create(log, "b");
    director().runWithScene(a.get());
    director().replaceScene(b.get());
    // The last request before the step wins. Asking for the running scene cancels the switch to b,
    // which leaves no line in the log, and a is neither exited nor entered again.
    director().replaceScene(a.get());
    runSteps(1);
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_EQ(log, std::vector<std::string>{"a enter"});
}

TEST_F(EngineFixture, TouchesStillArriveWhilePaused)
{
    struct Finger : eng::TouchDelegate {
        bool onTouchBegan(eng::Touch& touch) override
        {
            began.push_back(touch.getLocation());
            return true;
        }
        std::vector<eng::Vec2> began;
    } finger;
    director().getTouchDispatcher().addTargetedDelegate(&finger, 0, true);
    director().pause();
    director().getTouchDispatcher().touchBegan(0, {12, 34});
    runSteps(1);
    // The delegate is a local object registered by address, so it has to be removed before it goes
    // out of scope.
    director().getTouchDispatcher().removeDelegate(&finger);
    EXPECT_EQ(finger.began, std::vector<eng::Vec2>{(eng::Vec2{12, 34})});
}

TEST_F(EngineFixture, PendingSceneTakesOverEvenWhilePaused)
{
    auto next = eng::Scene::create();
    director().pause();
    director().replaceScene(next.get());
    runSteps(1);
    EXPECT_EQ(director().getRunningScene(), next.get());
}

// One run of the frame loop: the wall times fed in, in order, and the total of steps expected at
// the end. The name becomes part of the test's name, so it may hold only letters and digits.
struct FrameCase {
    const char* name;
    std::vector<double> frames; // wall seconds per runFrame call
    std::uint64_t steps;
};

class FrameLoop : public EngineFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameLoop, RunsWholeStepsOfWallTime)
{
    for (double wall : GetParam().frames)
        director().runFrame(wall);
    EXPECT_EQ(director().getTotalSteps(), GetParam().steps);
}

// In the stall case the frames give 1, then 5 instead of 180, then 1, which makes 7. In the
// partial case the first frame is worth 30.5 steps: 5 run, 25 are dropped and the half is kept, so
// 0.6 more makes 1.1 and one further step, 6 in all. Negative and NaN times must also leave the
// stored remainder usable for the frame after them.
INSTANTIATE_TEST_SUITE_P(
    Director, FrameLoop,
    ::testing::Values(FrameCase{"OneStepPerFrameAt60Hz", std::vector<double>(600, 1.0 / 60.0), 600},
                      FrameCase{"TwoStepsPerFrameAt30Hz", std::vector<double>(300, 1.0 / 30.0), 600},
                      FrameCase{"FramesAt120HzAccumulate", std::vector<double>(1200, 1.0 / 120.0), 600},
                      FrameCase{"StallCatchesUpAtMostFiveSteps", {1.0 / 60.0, 3.0, 1.0 / 60.0}, 7},
                      FrameCase{"StallKeepsOnlyThePartialStep", {0.5 + 0.5 / 60.0, 0.6 / 60.0}, 6},
                      FrameCase{"NegativeAndNaNWallTimeAddNothing", {-1.0, std::nan(""), 1.0 / 60.0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineFixture, StoppedLoopRunsNoStepsAndForgetsTheStoppedTime)
{
    director().stopAnimation();
    EXPECT_FALSE(director().isAnimating());
    director().runFrame(1.0 / 60.0);
    runSteps(3);
    EXPECT_EQ(director().getTotalSteps(), 0u);
    // Half a step passed in while stopped must be forgotten. Were it kept, the first half after
    // the start would complete a step; instead it takes two halves after the start.
    director().runFrame(0.5 / 60.0);
    director().startAnimation();
    director().runFrame(0.5 / 60.0);
    EXPECT_EQ(director().getTotalSteps(), 0u);
    director().runFrame(0.5 / 60.0);
    EXPECT_EQ(director().getTotalSteps(), 1u);
}

TEST_F(EngineFixture, AnimationIntervalSetsTheStepLength)
{
    auto p = addProbe();
    p->schedule(&Probe::tickA, 0.1f);
    director().setAnimationInterval(1.0 / 30.0);
    // Zero and negative lengths are ignored, so 1/30 stays in force. The 0.1 second timer then
    // fires at each third step: 3, 6 and 9.
    director().setAnimationInterval(0);
    director().setAnimationInterval(-1);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30.0);
    runSteps(9);
    EXPECT_EQ(p->stepsA, (std::vector<std::uint64_t>{3, 6, 9}));
    director().runFrame(1.0 / 30.0);
    EXPECT_EQ(director().getTotalSteps(), 10u);
}

TEST_F(EngineFixture, ResetDropsSceneTimersActionsAndPause)
{
    int destroyed = 0;
    // Starts from an empty director, so that the scene made next is held by the director and not
    // by the fixture.
    director().reset();
    director().runWithScene(eng::Scene::create().get());
    auto p = Probe::create(nullptr, &destroyed);
    director().getRunningScene()->addChild(p.get());
    p->schedule(&Probe::tickA, 0.0f);
    p->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 90).get()).get());
    auto detached = Probe::create(nullptr, &destroyed);
    detached->schedule(&Probe::tickA, 0.0f);
    director().pause();
    director().setAnimationInterval(0.5);
    // Paused steps still count, so the total is 3 and the reset has something to clear.
    runSteps(3);
    // With the test's own references gone, nothing here keeps the probes alive, and a count of 2
    // shows that the reset let go of the one in the scene and the one outside it, despite their
    // timers and the endless action.
    p.reset();
    detached.reset();

    director().reset();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(director().getTotalSteps(), 0u);
    EXPECT_EQ(director().getGameTime(), 0.0);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
}

// The speed multiplies the steps a frame runs (a replay fast-forwarded) or
// holds them (0: watching paused), clamped to 0..8; reset goes back to 1.
TEST_F(EngineFixture, TheSpeedSetsTheStepsEachFrameRuns)
{
    // The speeds 20 and -3 are clamped to 8 and 0. The row after speed 0 gives exactly 8 steps,
    // which shows that the held frame is not made up for later.
    const struct {
        int speed;
        std::uint64_t steps; // for one frame of one step's wall time
    } cases[] = {{1, 1}, {2, 2}, {8, 8}, {0, 0}, {20, 8}, {-3, 0}};
    for (const auto& c : cases) {
        director().setSpeed(c.speed);
        const std::uint64_t before = director().getTotalSteps();
        // The extra nanosecond keeps rounding from leaving the frame just short of a whole step.
        director().runFrame(1.0 / 60.0 + 1e-9);
        EXPECT_EQ(director().getTotalSteps() - before, c.steps) << "speed " << c.speed;
    }
    director().setSpeed(4);
    const std::uint64_t before = director().getTotalSteps();
    // One second is worth 60 steps at normal speed. The limit cuts that to 5 before the speed
    // multiplies it, so 20 run at speed 4.
    director().runFrame(1.0); // a stall: the catch-up limit holds at each speed
    EXPECT_EQ(director().getTotalSteps() - before, std::uint64_t(4 * eng::Director::kMaxCatchUpSteps));
    director().reset();
    EXPECT_EQ(director().getSpeed(), 1);
}
