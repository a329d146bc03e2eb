/*
 * Checks the node tree: who owns a node, how children are ordered and found, which additions are
 * refused, and what removal does to timers, actions and the running state. Most tests build a
 * small tree of named probes, change it, and read the child list back as names, so an expected
 * order is a list of short strings. Tests that need time to pass attach the tree to the fixture's
 * scene and run steps. The later ones cover a parent that holds its removals for a while and a
 * parent that is told of changes to its list.
 */
#include "engine/core/EngineFixture.h"

#include "actions/Actions.h"

using enginetest::EngineFixture;
using enginetest::Probe;

namespace {

// The cast is unchecked and each entry is dereferenced, so the parent may have only Probe children
// and the list must show no empty slot.
std::vector<std::string> names(const eng::Node& parent)
{
    std::vector<std::string> out;
    for (const eng::RefPtr<eng::Node>& c : parent.getChildren())
        out.push_back(static_cast<Probe&>(*c).name);
    return out;
}

// The returned handle is the only share. In calls such as addChild(named("a").get()) the parent
// takes its own share before the temporary dies at the end of the statement.
eng::RefPtr<Probe> named(const char* name)
{
    auto p = Probe::create();
    p->name = name;
    return p;
}

// Its init always fails, which makes createWithInit return an empty handle.
class FailingNode : public eng::Node {
  public:
    bool init() override { return false; }
};

// Ship and Rock add nothing to Probe; they differ only in the type that dynamic_cast sees.
class Ship : public Probe {};
class Rock : public Probe {};

} // namespace

TEST(Ref, CreateHandsBackAnOwnedObjectOrNothing)
{
    auto node = eng::Node::create();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->referenceCount(), 1u);
    {
        eng::RefPtr<eng::Node> second = node;
        EXPECT_EQ(node->referenceCount(), 2u);
        // A move hands the share over, so the count stays at 2; a copy would have made it 3.
        eng::RefPtr<eng::Node> moved = std::move(second);
        EXPECT_EQ(node->referenceCount(), 2u);
    }
    EXPECT_EQ(node->referenceCount(), 1u);
    EXPECT_FALSE(eng::createWithInit<FailingNode>());
}

TEST(Ref, LastReferenceFreesTheObject)
{
    int destroyed = 0;
    auto p = Probe::create(nullptr, &destroyed);
    eng::RefPtr<eng::Node> base = p; // converting copy
    p.reset();
    EXPECT_EQ(destroyed, 0);
    // The last share goes through a handle to the base class, yet the Probe destructor must still
    // run, as it is what raises the counter.
    base = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST_F(EngineFixture, ChildrenSortByZOrderThenOrderOfAddition)
{
    auto parent = eng::Node::create();
    parent->addChild(named("a").get(), 1);
    parent->addChild(named("b").get(), -1);
    parent->addChild(named("c").get(), 1);
    parent->addChild(named("d").get(), 0);
    parent->addChild(named("e").get(), -1);
    // By z: -1 holds b and e, 0 holds d, 1 holds a and c, each group in order of addition.
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
}

TEST_F(EngineFixture, ReorderMovesAChildBehindItsNewEquals)
{
    auto parent = eng::Node::create();
    auto a = named("a");
    parent->addChild(a.get(), 1);
    parent->addChild(named("b").get(), 1);
    parent->addChild(named("c").get(), 2);
    // The z order does not change, but the call still counts as a fresh arrival: a goes behind b,
    // its equal, and stays before c.
    parent->reorderChild(a.get(), 1);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"b", "a", "c"}));
    parent->reorderChild(a.get(), 5);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(a->getZOrder(), 5);
}

TEST_F(EngineFixture, TagsFindAndRemoveTheFirstMatchingChild)
{
    auto parent = eng::Node::create();
    auto first = named("first");
    parent->addChild(first.get(), 0, 7);
    parent->addChild(named("second").get(), 0, 7);
    parent->addChild(named("other").get(), 0, 8);
    EXPECT_EQ(parent->getChildByTag(7), first.get());
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    // Tags need not be unique. One call removes one child, so "second" keeps the shared tag and
    // stays.
    parent->removeChildByTag(7);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"second", "other"}));
    parent->removeChildByTag(9);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(EngineFixture, AddChildKeepsTheChildsOwnZOrderAndTagByDefault)
{
    auto parent = eng::Node::create();
    auto child = named("c");
    child->setTag(42);
    // With no z order or tag passed, the child's own values must survive; a default written over
    // them would lose tag 42.
    parent->addChild(child.get());
    EXPECT_EQ(parent->getChildByTag(42), child.get());
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(child->getZOrder(), 0);
}

TEST_F(EngineFixture, AddingANodeThatHasAParentOrWouldMakeACycleIsIgnored)
{
    auto a = named("a");
    auto b = named("b");
    auto c = named("c");
    a->addChild(b.get());
    b->addChild(c.get());
    // The chain is a, b, c from the top, so a under c would close a loop in which each node owns
    // the next.
    c->addChild(a.get());      // cycle
    b->addChild(b.get());      // itself
    scene().addChild(c.get()); // already has a parent
    a->addChild(nullptr);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(c->getParent(), b.get());
    EXPECT_EQ(b->getChildrenCount(), 1u);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
}

TEST_F(EngineFixture, RemoveWithCleanUpStopsActionsAndTimersOfTheWholeSubtree)
{
    auto parent = addProbe();
    auto child = Probe::create();
    parent->addChild(child.get());
    for (Probe* p : {parent.get(), child.get()}) {
        p->schedule(&Probe::tickA, 0.0f);
        p->runAction(eng::MoveBy::create(10.0f, {100, 0}).get());
    }
    runSteps(1);
    // Only the parent is named here; the child must be stopped because it lies in the same
    // subtree.
    parent->removeFromParent(true);
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(child->isRunning());
    for (Probe* p : {parent.get(), child.get()}) {
        EXPECT_EQ(p->numberOfRunningActions(), 0u);
        EXPECT_FALSE(p->isScheduled(&Probe::tickA));
    }
    // Added again: nothing comes back.
    scene().addChild(parent.get());
    runSteps(5);
    EXPECT_EQ(child->stepsA.size(), 1u);
    // The move covers 100 in 10 s, or 600 steps. The child stays where the first step put it, as
    // the action does not come back.
    EXPECT_FLOAT_EQ(child->getPosition().x, 100.0f / 600.0f);
}

TEST_F(EngineFixture, RemoveWithoutCleanUpFreezesAndAddingAgainResumes)
{
    auto p = addProbe();
    p->schedule(&Probe::tickA, 0.0f);
    // One unit per step: x is 10 after ten steps, stays there during the ten steps off the scene,
    // and reaches 60 after fifty more. Had the frozen steps counted, the timer would show 70
    // firings instead of 60.
    p->runAction(eng::MoveBy::create(1.0f, {60, 0}).get());
    runSteps(10);
    p->removeFromParent(false);
    runSteps(10);
    EXPECT_EQ(p->stepsA.size(), 10u);
    EXPECT_FLOAT_EQ(p->getPosition().x, 10.0f);
    EXPECT_EQ(p->numberOfRunningActions(), 1u);
    scene().addChild(p.get());
    runSteps(50);
    EXPECT_EQ(p->stepsA.size(), 60u);
    EXPECT_FLOAT_EQ(p->getPosition().x, 60.0f);
}

TEST_F(EngineFixture, RemoveAllChildrenDetachesEveryChild)
{
    auto parent = addProbe();
    auto a = named("a");
    auto b = named("b");
    parent->addChild(a.get());
    parent->addChild(b.get());
    a->schedule(&Probe::tickA, 0.0f);
    // Called without arguments it also cleans up, so the timer of a is cancelled and not just
    // frozen.
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_FALSE(b->isRunning());
    EXPECT_FALSE(a->isScheduled(&Probe::tickA));
}

TEST_F(EngineFixture, RunningStateFollowsTheSceneDownTheTree)
{
    auto parent = Probe::create();
    auto child = Probe::create();
    parent->addChild(child.get());
    EXPECT_FALSE(child->isRunning());
    scene().addChild(parent.get());
    EXPECT_TRUE(child->isRunning());
    auto late = Probe::create();
    // Added to a node that is already running, so it must start at once, although the scene is two
    // levels up.
    child->addChild(late.get());
    EXPECT_TRUE(late->isRunning());
}

TEST_F(EngineFixture, FreedParentLeavesNoDanglingParentPointer)
{
    auto child = Probe::create();
    {
        auto parent = eng::Node::create();
        // The child's link to its parent is not a share: the parent is freed at the end of this
        // block and must clear the link, because the child lives on.
        parent->addChild(child.get());
    }
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(EngineFixture, DynamicClassTellsChildrenApart)
{
    scene().addChild(eng::createWithInit<Ship>().get());
    scene().addChild(eng::createWithInit<Rock>().get());
    scene().addChild(eng::Node::create().get());
    int ships = 0, rocks = 0, probes = 0;
    for (const auto& c : scene().childrenSnapshot()) {
        ships += dynamic_cast<Ship*>(c.get()) != nullptr;
        rocks += dynamic_cast<Rock*>(c.get()) != nullptr;
        // Ship and Rock are both Probes and the plain Node is not, hence 2.
        probes += dynamic_cast<Probe*>(c.get()) != nullptr;
    }
    EXPECT_EQ(ships, 1);
    EXPECT_EQ(rocks, 1);
    EXPECT_EQ(probes, 2);
}

namespace {

// A parent that notes what it is told of its list.
class Watched : public eng::Node {
  public:
    static eng::RefPtr<Watched> create() { return eng::createWithInit<Watched>(); }
    std::vector<std::string> told;

  protected:
    void childAdded(eng::Node* child) override { told.push_back("+" + static_cast<Probe&>(*child).name); }
    // Reads the name, so the child must still be alive when the parent is told, even if the parent
    // held the last share.
    void childRemoved(eng::Node* child) override { told.push_back("-" + static_cast<Probe&>(*child).name); }
};

} // namespace

// While removals are held, the list read through the tree's own calls is
// the same as without the hold, removal by pointer finds the right child
// after the list grew or moved around it, and the slots close up when the
// hold ends.
TEST_F(EngineFixture, HeldRemovalsLeaveTheListAsAnImmediateRemovalWould)
{
    struct Case {
        const char* name;
        bool hold;
    };
    // The same script and the same expected values run both ways; the immediate pass shows what
    // the held pass has to match.
    for (const Case& c : {Case{"immediate", false}, Case{"held", true}}) {
        SCOPED_TRACE(c.name);
        auto parent = eng::Node::create();
        // These handles keep removed children alive, so that their parent links can still be read
        // at the end.
        std::vector<eng::RefPtr<Probe>> kids;
        for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
            kids.push_back(named(name));
            // The size is taken after the push: a gets z 1 and tag 1, b gets z 0 and tag 2, and so
            // on to f with z 0 and tag 6.
            parent->addChild(kids.back().get(), int(kids.size() % 2), int(kids.size()));
        }
        // z 0: b d f, z 1: a c e
        if (c.hold) parent->holdRemovals();
        parent->removeChild(kids[3].get()); // d
        parent->removeChild(kids[3].get()); // again: nothing
        EXPECT_EQ(parent->getChildByTag(4), nullptr);
        kids[0]->removeFromParent(); // a
        EXPECT_EQ(parent->getChildrenCount(), 4u);
        parent->addChild(named("g").get(), 0, 7); // joins after f
        parent->reorderChild(kids[1].get(), 1);   // b moves behind e
        parent->removeChild(kids[4].get());       // e, found after the list changed
        parent->removeChildByTag(6);              // f
        // From b d f a c e, removing d and a leaves b f c e. Adding g gives b f g c e, moving b
        // gives f g c e b, and taking out e and f leaves g c b.
        EXPECT_EQ(names(*parent), (std::vector<std::string>{"g", "c", "b"}));
        parent->removeChild(kids[2].get()); // c
        EXPECT_EQ(parent->getChildrenCount(), 2u);
        EXPECT_EQ(parent->getChildByTag(3), nullptr);
        if (c.hold) parent->releaseRemovals();
        EXPECT_EQ(names(*parent), (std::vector<std::string>{"g", "b"}));
        for (const eng::RefPtr<Probe>& kid : kids)
            EXPECT_EQ(kid->getParent(), kid->name == "b" ? parent.get() : nullptr) << kid->name;
    }
}

// A child removed while held leaves at once: its exit and clean-up run
// then, and its empty slot does not keep it alive.
TEST_F(EngineFixture, AChildRemovedWhileHeldLeavesAtOnce)
{
    int destroyed = 0;
    auto parent = eng::Node::create();
    scene().addChild(parent.get());
    auto kid = Probe::create(nullptr, &destroyed);
    kid->runAction(eng::RepeatForever::create(eng::MoveBy::create(1.0f, {1, 0}).get()).get());
    parent->addChild(kid.get());
    parent->holdRemovals();
    parent->removeChild(kid.get(), true);
    EXPECT_FALSE(kid->isRunning());
    EXPECT_EQ(kid->numberOfRunningActions(), 0u);
    EXPECT_EQ(kid->getParent(), nullptr);
    // Drops the test's own share while the hold is still on, so the count of 1 below shows that
    // neither the slot nor the stopped action keeps the child.
    kid = nullptr;
    runSteps(1);
    EXPECT_EQ(destroyed, 1);
    parent->releaseRemovals();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// A parent is told of each child that joins or leaves, a reorder being a
// leaving and a joining, and of every child a clear-out removes.
TEST_F(EngineFixture, AParentIsToldOfEveryChildThatJoinsOrLeaves)
{
    auto parent = Watched::create();
    auto a = named("a"), b = named("b");
    parent->addChild(a.get());
    parent->addChild(b.get());
    parent->addChild(a.get()); // has a parent: ignored
    parent->reorderChild(a.get(), 3);
    b->removeFromParent();
    parent->addChild(named("c").get());
    parent->removeAllChildren();
    // The reorder gives "-a", "+a" and puts a at z 3, behind the later c at z 0, so the clear-out
    // reports c before a.
    EXPECT_EQ(parent->told, (std::vector<std::string>{"+a", "+b", "-a", "+a", "-b", "+c", "-c", "-a"}));
}
