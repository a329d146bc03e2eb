/*
 * Checks how nodes run, find, stop and pause their actions, by running moves and turns for a
 * counted number of steps and reading the probes afterwards. A step is a sixtieth of a second, so
 * a one-second move of 60 points covers one point a step and reads 30 when stopped halfway. A
 * second probe shows that work on one node leaves another's actions alone. StopHook adds the hard
 * case, an action that starts another while it is being stopped.
 */
#include "engine/core/EngineFixture.h"

#include "actions/Actions.h"

#include <functional>
#include <utility>

using enginetest::EngineFixture;
using enginetest::Probe;

TEST_F(EngineFixture, ActionsAreFoundAndStoppedByTag)
{
    auto p = addProbe();
    auto other = addProbe();
    p->runAction(eng::MoveBy::create(1, {60, 0}).get())->setTag(1);
    p->runAction(eng::RotateBy::create(1, 60).get())->setTag(2);
    other->runAction(eng::MoveBy::create(1, {60, 0}).get())->setTag(1);
    EXPECT_EQ(p->numberOfRunningActions(), 2u);
    ASSERT_NE(p->getActionByTag(2), nullptr);
    EXPECT_EQ(p->getActionByTag(2)->getTarget(), p.get());
    EXPECT_EQ(p->getActionByTag(3), nullptr);
    runSteps(30);
    // Tags are looked up per node: the other probe's action also has tag 1 and must run on to 60.
    p->stopActionByTag(1);
    runSteps(30);
    EXPECT_NEAR(p->getPosition().x, 30, 1e-3);
    // A finished action must land exactly on its end value; only the move stopped partway is given
    // a tolerance.
    EXPECT_EQ(p->getRotation(), 60);
    EXPECT_EQ(other->getPosition().x, 60);
    EXPECT_EQ(p->getActionByTag(1), nullptr);
}

TEST_F(EngineFixture, StopActionAndStopAllActions)
{
    auto p = addProbe();
    auto move = p->runAction(eng::MoveBy::create(1, {60, 0}).get());
    p->runAction(eng::RotateBy::create(1, 60).get());
    p->runAction(eng::FadeOut::create(1).get());
    runSteps(6);
    p->stopAction(move);
    EXPECT_EQ(p->numberOfRunningActions(), 2u);
    EXPECT_EQ(move->getTarget(), nullptr);
    p->stopAllActions();
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
    const eng::Vec2 at = p->getPosition();
    runSteps(6);
    EXPECT_EQ(p->getPosition(), at);
}

TEST_F(EngineFixture, StoppingAnActionOfAnotherNodeThroughThisOneDoesNothing)
{
    auto p = addProbe();
    auto other = addProbe();
    auto move = other->runAction(eng::MoveBy::create(1, {60, 0}).get());
    p->stopAction(move);
    EXPECT_EQ(other->numberOfRunningActions(), 1u);
}

TEST_F(EngineFixture, RunningAnActionOnASecondNodeMovesIt)
{
    auto a = addProbe();
    auto b = addProbe();
    auto move = eng::MoveBy::create(1, {60, 0});
    a->runAction(move.get());
    runSteps(30);
    // Running it again takes the action away from the first node and starts it afresh: a stays at
    // 30, while b gets the full 60 points rather than the remaining half.
    b->runAction(move.get());
    runSteps(60);
    EXPECT_NEAR(a->getPosition().x, 30, 1e-3);
    EXPECT_EQ(b->getPosition().x, 60);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
}

TEST_F(EngineFixture, ActionsOfAPausedNodeWait)
{
    auto p = addProbe();
    p->runAction(eng::MoveBy::create(1, {60, 0}).get());
    runSteps(30);
    p->pauseSchedulerAndActions();
    runSteps(30);
    EXPECT_NEAR(p->getPosition().x, 30, 1e-3);
    p->runAction(eng::RotateBy::create(0.5f, 90).get()); // starts frozen too
    runSteps(30);
    EXPECT_EQ(p->getRotation(), 0);
    p->resumeSchedulerAndActions();
    // The frozen time is not made up. These 30 steps finish the second half of the move and the
    // whole half-second turn together.
    runSteps(30);
    EXPECT_EQ(p->getPosition().x, 60);
    EXPECT_EQ(p->getRotation(), 90);
}

namespace {

// A delay whose stop runs code, as a game sprite's stop hooks may.
class StopHook : public eng::DelayTime {
  public:
    static eng::RefPtr<StopHook> create(std::function<void()> onStop)
    {
        eng::RefPtr<StopHook> hook = eng::createWithInit<StopHook>(1.0f);
        hook->onStop_ = std::move(onStop);
        return hook;
    }
    void stop() override
    {
        eng::DelayTime::stop();
        // The member is emptied before the call, so the code runs at most once even if it leads to
        // another stop. The test also spares a hook with no function, since calling an empty
        // std::function throws.
        if (onStop_) std::exchange(onStop_, nullptr)();
    }

  private:
    std::function<void()> onStop_;
};

} // namespace

// Stopping every action of a node also stops those that stopping one of
// them starts on it; the node's other actions and other nodes are untouched.
TEST_F(EngineFixture, StoppingAllActionsOfANodeAlsoStopsTheOnesTheirStopsStart)
{
    auto p = addProbe();
    auto other = addProbe();
    other->runAction(eng::MoveBy::create(1, {60, 0}).get());
    // A plain pointer, so that the hook holds no reference to the node that runs it.
    eng::Node* node = p.get();
    p->runAction(StopHook::create([node] { node->runAction(eng::RotateBy::create(1, 90).get())->setTag(7); }).get());
    p->runAction(eng::MoveBy::create(1, {60, 0}).get());
    // The hook was run first, so its stop adds the turn while the sweep is under way. A sweep over
    // only the actions present at the start would leave that turn running.
    p->stopAllActions();
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
    EXPECT_EQ(p->getActionByTag(7), nullptr);
    runSteps(30);
    EXPECT_EQ(p->getRotation(), 0);
    EXPECT_EQ(other->numberOfRunningActions(), 1u);
}

// A node's actions are asked in the order they were run; running one again
// moves it behind the others, and stopping one by tag takes the first.
TEST_F(EngineFixture, ANodesActionsByTagAreFoundInTheOrderTheyWereRun)
{
    auto p = addProbe();
    auto first = p->runAction(eng::MoveBy::create(1, {60, 0}).get());
    auto second = p->runAction(eng::RotateBy::create(1, 60).get());
    first->setTag(3);
    second->setTag(3);
    EXPECT_EQ(p->getActionByTag(3), first);
    // The action is moved, not added twice: the order becomes second, first and the count stays 2.
    // Stopping tag 3 below therefore ends the second and leaves the first.
    p->runAction(first);
    EXPECT_EQ(p->getActionByTag(3), second);
    EXPECT_EQ(p->numberOfRunningActions(), 2u);
    p->stopActionByTag(3);
    EXPECT_EQ(p->getActionByTag(3), first);
    EXPECT_EQ(p->numberOfRunningActions(), 1u);
}
