/*
 * Checks actions that do their work in a single step: Show, Hide, RemoveSelf, CallFunc and
 * CallFuncN. Running one only queues it, and its effect shows after the next step. The larger part
 * concerns object lifetime: a callback takes no reference to its callee, skips one that is gone,
 * and keeps a callee intact while the call is under way. Receiver records the calls and reports
 * its own destruction through pointers to variables in the test.
 */
#include "engine/core/EngineFixture.h"

#include "actions/Actions.h"

using enginetest::EngineFixture;
using enginetest::Probe;

namespace {

// A callee whose results outlive it: the two pointers lead to variables owned by the test, which
// must outlast the object, and either may stay null when a test does not need it.
class Receiver : public Probe {
  public:
    ~Receiver() override
    {
        if (destroyed) ++*destroyed;
    }
    void ping() { ++pings; }
    void pingNode(eng::Node* node) { lastNode = node; }
    // Removes itself with clean-up, then keeps using itself.
    void leave()
    {
        removeFromParent(true);
        ++pings;
        // Runs after the removal. It stores true only if the destructor has not counted yet, which
        // means the object still exists at this point.
        if (survived) *survived = destroyed && *destroyed == 0;
    }
    int pings = 0;
    eng::Node* lastNode = nullptr;
    int* destroyed = nullptr;
    bool* survived = nullptr;
};

// Lets a pointer to a member of the base be combined with an object of a derived type.
class DerivedReceiver : public Receiver {};

} // namespace

TEST_F(EngineFixture, ShowAndHideActOnTheFirstStep)
{
    auto p = addProbe();
    p->runAction(eng::Hide::create().get());
    // Starting the action changes nothing by itself; the node is hidden by the step that follows.
    EXPECT_TRUE(p->isVisible());
    runSteps(1);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
    p->runAction(eng::Show::create().get());
    runSteps(1);
    EXPECT_TRUE(p->isVisible());
}

TEST_F(EngineFixture, RemoveSelfRemovesWithOrWithoutCleanUp)
{
    auto cleaned = addProbe();
    cleaned->schedule(&Probe::tickA, 0.0f);
    cleaned->runAction(eng::RemoveSelf::create().get());
    auto kept = addProbe();
    kept->schedule(&Probe::tickA, 0.0f);
    kept->runAction(eng::RemoveSelf::create(false).get());
    runSteps(1);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
    // Both nodes have left the scene; only the one removed with clean-up loses its scheduled tick.
    EXPECT_FALSE(cleaned->isScheduled(&Probe::tickA));
    EXPECT_TRUE(kept->isScheduled(&Probe::tickA));
}

TEST_F(EngineFixture, CallFuncCallsAMemberOnceAndCallFuncNPassesTheTarget)
{
    auto receiver = eng::createWithInit<DerivedReceiver>();
    auto p = addProbe();
    p->runAction(eng::Sequence::create({eng::CallFunc::create(receiver.get(), &Receiver::ping),
                                        eng::CallFuncN::create(receiver.get(), &Receiver::pingNode)})
                     .get());
    runSteps(5);
    EXPECT_EQ(receiver->pings, 1);
    EXPECT_EQ(receiver->lastNode, p.get());
}

TEST_F(EngineFixture, CallFuncDoesNotKeepItsCalleeAliveAndSkipsADeadOne)
{
    auto receiver = eng::createWithInit<Receiver>();
    auto later = eng::CallFunc::create(receiver.get(), &Receiver::ping);
    // Still the test's own reference alone: the action has not added one.
    EXPECT_EQ(receiver->referenceCount(), 1u);
    auto p = addProbe();
    p->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), later}).get());
    // Drops the last reference during the delay, so the callback comes due with its callee gone;
    // the sequence still has to finish.
    receiver.reset();
    runSteps(60);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
}

TEST_F(EngineFixture, CalleeThatRemovesItselfDuringTheCallLivesUntilItReturns)
{
    int destroyed = 0;
    bool survived = false;
    auto receiver = eng::createWithInit<Receiver>();
    receiver->destroyed = &destroyed;
    receiver->survived = &survived;
    scene().addChild(receiver.get());
    auto owner = Probe::create();
    receiver->addChild(owner.get());
    owner->runAction(eng::CallFunc::create(receiver.get(), &Receiver::leave).get());
    // From here the test no longer holds the receiver, so its removal from the scene inside
    // leave() could destroy it in mid-call.
    receiver.reset();
    runSteps(1);
    EXPECT_TRUE(survived);
    // Exactly one destruction, and only after the call: the protection during the call must not
    // leak the object.
    EXPECT_EQ(destroyed, 1);
}

TEST(CallFunc, RefusesMissingFunctions)
{
    EXPECT_FALSE(eng::CallFunc::create(std::function<void()>{}));
    EXPECT_FALSE(eng::CallFunc::create(static_cast<Receiver*>(nullptr), &Receiver::ping));
    EXPECT_FALSE(eng::CallFuncN::create(static_cast<Receiver*>(nullptr), &Receiver::pingNode));
}
