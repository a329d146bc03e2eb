// Nodes that leave the tree from inside their own callbacks. Run under the
// sanitizer build, these prove that nothing is used after it is freed.
#include "engine/core/EngineFixture.h"

#include "actions/Actions.h"

using enginetest::EngineFixture;
using enginetest::Probe;

namespace {

// A level that steps its objects each frame the way the game's level does:
// a snapshot of the children, walked from last to first.
class Level : public Probe {
  public:
    void stepObjects(float)
    {
        // The snapshot holds a share of each child, so an object removed during the walk stays
        // alive, and is still visited, until the vector goes away on return. The live list would
        // shift under the loop instead.
        const std::vector<eng::RefPtr<eng::Node>> objects = childrenSnapshot();
        // The index is tested before it is decremented, so the body sees size - 1 down to 0, and
        // an empty level runs nothing even though the index is unsigned.
        for (std::size_t i = objects.size(); i-- > 0;) {
            if (auto* object = dynamic_cast<Probe*>(objects[i].get())) {
                // The hook is called directly instead of through tickB, so stepsB records nothing
                // for it.
                if (object->fireB) object->fireB(*object);
            }
        }
    }
};

} // namespace

TEST_F(EngineFixture, LevelLoopSurvivesObjectsRemovingThemselvesAndEachOther)
{
    int destroyed = 0;
    auto level = eng::createWithInit<Level>();
    scene().addChild(level.get());
    std::vector<Probe*> objects;
    for (int i = 0; i < 20; ++i) {
        auto object = Probe::create(nullptr, &destroyed);
        object->setTag(i);
        // The timer and the endless action give the engine its own hold on each object. Removal
        // without clean-up leaves that hold in place, which is what the count of freed objects
        // relies on.
        object->schedule(&Probe::tickA, 0.0f);
        object->runAction(eng::RepeatForever::create(eng::MoveBy::create(1.0f, {1, 0}).get()).get());
        level->addChild(object.get());
        objects.push_back(object.get());
    }
    // Every third object removes itself with clean-up and then keeps using
    // itself; every fifth first removes, without clean-up, the object that
    // the walk reaches next (which is still in the snapshot).
    for (int i = 0; i < 20; ++i) {
        // In the first walk 15 detaches 14, then removes itself; 10 detaches 9 and stays; 5
        // detaches 4 and stays. When the walk reaches 9 it has no parent any more, so its own
        // removal cleans nothing up and 9 is not among the six freed. For 0 the tag looked for is
        // -1, which no object here carries.
        objects[std::size_t(i)]->fireB = [i](Probe& self) {
            eng::Node* parent = self.getParent();
            if (i % 5 == 0 && parent) parent->removeChildByTag(i - 1, false);
            if (i % 3 == 0) {
                self.removeFromParent(true);
                self.name = "gone";
                self.setPosition(self.getPosition() + eng::Vec2{1, 1});
            }
        };
    }
    level->schedule(&Level::stepObjects, 0.0f);
    runSteps(3);
    const int removedBySelf = 6;    // 0, 3, 6, 12, 15, 18
    const int removedBySibling = 3; // 4, 9, 14
    EXPECT_EQ(level->getChildrenCount(), std::size_t(20 - removedBySelf - removedBySibling));
    // Removed by a sibling without clean-up: kept alive by its own timer and
    // action, which are frozen. Removed with clean-up: freed.
    EXPECT_EQ(destroyed, removedBySelf);
    level->removeFromParent(true);
    runSteps(1);
}

TEST_F(EngineFixture, NodeRemovingItselfInItsTimerLivesUntilTheCallbackReturns)
{
    int destroyed = 0;
    // Starts at -1 so that a callback that never ran cannot pass for one that saw no destruction.
    int destroyedDuringCall = -1;
    // The handle from addProbe() is a temporary, so after this statement the test owns no share
    // and removal from the scene can really free the probe.
    addProbe(nullptr, &destroyed)->fireA = [&](Probe& self) {
        self.removeFromParent(true);
        destroyedDuringCall = destroyed;
        self.stepsB.push_back(99); // still usable
    };
    scene().getChildren().front()->schedule(&Probe::tickA, 0.0f);
    runSteps(2);
    EXPECT_EQ(destroyedDuringCall, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
}

TEST_F(EngineFixture, NodeRemovingItselfInItsUpdateLivesUntilTheCallbackReturns)
{
    int destroyed = 0;
    int destroyedDuringCall = -1;
    {
        // The handle ends with this block, before a step runs, so only the engine keeps the probe
        // alive during its update.
        auto p = addProbe(nullptr, &destroyed);
        p->onUpdate = [&](Probe& self) {
            self.removeFromParent(true);
            destroyedDuringCall = destroyed;
            // The clean-up has already cancelled the update, so this second cancel must do no
            // harm.
            self.unscheduleUpdate();
        };
        p->scheduleUpdate();
    }
    runSteps(2);
    EXPECT_EQ(destroyedDuringCall, 0);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(EngineFixture, RemovingALaterUpdateTargetSkipsItsUpdate)
{
    int destroyed = 0;
    auto first = addProbe();
    addProbe(nullptr, &destroyed)->scheduleUpdate(1);
    scene().getChildren().back()->setTag(5);
    eng::Scene* s = &scene();
    // Priority 0 runs before priority 1, so the removal happens while the other probe's update is
    // still due in the same step. In the second step the tag matches nothing and the call has no
    // effect.
    first->onUpdate = [s](Probe&) { s->removeChildByTag(5); };
    first->scheduleUpdate(0);
    runSteps(2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(first->stepsUpdate.size(), 2u);
}

TEST_F(EngineFixture, NodeRemovingItselfFromAnActionCallbackLivesUntilItReturns)
{
    int destroyed = 0;
    int destroyedDuringCall = -1;
    bool laterPartRan = false;
    {
        auto p = addProbe(nullptr, &destroyed);
        Probe* raw = p.get();
        // 0.1 s is 6 steps, so the callback runs well within the 10 below. It captures a plain
        // pointer because a handle stored in the node's own action would keep the node alive and
        // spoil the check.
        p->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), eng::CallFunc::create([&, raw] {
                                                raw->removeFromParent(true);
                                                destroyedDuringCall = destroyed;
                                                raw->setVisible(false);
                                            }),
                                            eng::CallFunc::create([&] { laterPartRan = true; })})
                         .get());
    }
    runSteps(10);
    EXPECT_EQ(destroyedDuringCall, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(laterPartRan);
}

TEST_F(EngineFixture, RemoveSelfEndsTheSequenceAndFreesTheNode)
{
    int destroyed = 0;
    bool laterPartRan = false;
    addProbe(nullptr, &destroyed)
        ->runAction(eng::Sequence::create({eng::MoveBy::create(0.5f, {10, 0}), eng::RemoveSelf::create(),
                                           eng::CallFunc::create([&] { laterPartRan = true; })})
                        .get());
    // The move lasts 0.5 s, or 30 steps. After 29 the node is still there; the 30th step both
    // finishes the move and removes the node.
    runSteps(29);
    EXPECT_EQ(scene().getChildrenCount(), 1u);
    runSteps(1);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(laterPartRan);
}

TEST_F(EngineFixture, ActionOfANodeRemovedWithCleanUpIsStoppedAndReleased)
{
    struct Watched : eng::DelayTime {
        int* destroyed = nullptr;
        // There is no null check, so the counter must be set before the last share of the action
        // is dropped.
        ~Watched() override { ++*destroyed; }
    };
    int actionsDestroyed = 0;
    // The test keeps the node itself alive, so the release of the action must come from the
    // clean-up and not from the node's destruction. The action lasts 300 steps and cannot end by
    // itself here.
    auto p = addProbe();
    {
        auto action = eng::createWithInit<Watched>(5.0f);
        action->destroyed = &actionsDestroyed;
        p->runAction(action.get());
    }
    runSteps(1);
    p->removeFromParent(true);
    EXPECT_EQ(p->numberOfRunningActions(), 0u);
    runSteps(1);
    EXPECT_EQ(actionsDestroyed, 1);
}
