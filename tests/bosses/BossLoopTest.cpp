// The attack-loop action: its parts repeat side by side without end, legs
// ease from waypoint to waypoint, and a call inside the loop may end it.
#include "support/GameTestFixture.h"

#include "bosses/BossLoop.h"
#include "core/Scene.h"

namespace {

class Caller : public eng::Node {
  public:
    static eng::RefPtr<Caller> create() { return eng::createWithInit<Caller>(); }
    void count() { ++calls; }
    // Counts before stopping, so the call that ends the loop is itself counted. The loop runs on
    // this node, so stopAllActions removes the very action that is making the call.
    void halt()
    {
        ++calls;
        stopAllActions();
    }
    int calls = 0;
};

class BossLoopTest : public GameTestFixture {
  protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        scene = eng::Scene::create();
        node = Caller::create();
        scene->addChild(node.get());
        // Actions advance only for nodes in the running scene, so the node has to be in place
        // there before a test runs any steps.
        eng::Director::instance().runWithScene(scene.get());
        grid = BossWaypoints::compute({480, 320}, {64, 64});
    }
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<Caller> node;
    BossWaypoints grid;
};

TEST_F(BossLoopTest, LegsRunFromWaypointToWaypointAndTheSequenceRepeats)
{
    // (1,2) = (240, 224) to (1,3) = (344, 224): 104 points at 52 per second.
    BossLoopBuilder loop(grid, {1, 2});
    // The way out takes 104 / 52 = 2 s and the way back 104 / 104 = 1 s, so one pass is 180 steps,
    // with the call made on arrival at step 120.
    loop.leg({1, 3}, 52).call(node.get(), &Caller::count).leg({1, 2}, 104);
    // The builder was told that the loop starts at (1,2), so the node is put there before the
    // action runs.
    node->setPosition(grid.at({1, 2}));
    node->runAction(loop.build(nullptr).get());
    runSteps(60);
    EXPECT_LT(node->getPosition().x, 240 + 52) << "eased in: slower than even at the start";
    runSteps(60);
    EXPECT_EQ(node->getPosition(), grid.at({1, 3}));
    EXPECT_EQ(node->calls, 1);
    runSteps(60);
    EXPECT_EQ(node->getPosition(), grid.at({1, 2}));
    runSteps(120 + 60);
    EXPECT_EQ(node->getPosition(), grid.at({1, 2})) << "second pass done";
    EXPECT_EQ(node->calls, 2);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "never ends";
}

TEST_F(BossLoopTest, ACallThatStopsTheLoopEndsItAtOnce)
{
    BossLoopBuilder loop(grid, {1, 2});
    // The wait is 30 steps, so 120 steps would leave room for several passes. A count of 1 shows
    // that neither the second call nor another pass ran after the halt.
    loop.wait(0.5f).call(node.get(), &Caller::halt).call(node.get(), &Caller::count);
    node->runAction(loop.build(nullptr).get());
    runSteps(120);
    EXPECT_EQ(node->calls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(BossLoopTest, ALoopOfNothingButInstantCallsIsNoLoop)
{
    BossLoopBuilder loop(grid, {1, 2});
    loop.call(node.get(), &Caller::count);
    // A pass that takes no time could repeat forever within a single step, so build returns null
    // and there is no action to run.
    EXPECT_EQ(loop.build(nullptr), nullptr);
    BossLoopBuilder still(grid, {1, 2});
    still.leg({1, 2}, 100);
    EXPECT_EQ(still.build(nullptr), nullptr) << "a leg to where it already is takes no time";
}

} // namespace
