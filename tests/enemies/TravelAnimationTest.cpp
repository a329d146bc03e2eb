// Every enemy class with a travel animation of more than one picture must
// be seen changing pictures while it travels: a repeat count that stops the
// animation (as a huge one once did) would leave it frozen on one frame.
#include "enemies/EnemyWorld.h"

#include "enemies/BubbleBug.h"
#include "enemies/Enemy.h"
#include "render/SpriteFrame.h"

#include <set>

namespace {

class TravelAnimationTest : public EnemyWorld {
  protected:
    bool keepShip() const override { return true; }
};

// The classes a level entry creates, by entry type and the factory's base
// tag; BubbleBug has no entry and is released the way its creator does.
struct AnimatedClass {
    const char* name;
    int type;
    int tag;
};

const AnimatedClass kAnimated[] = {
    {"Scout", 2, 11000},     {"Glider", 3, 11100},     {"KillDrill", 5, 11300},  {"FourWay", 6, 11400},
    {"TickTock", 7, 11500},  {"Brainstorm", 8, 11600}, {"Brainchild", 9, 11700}, {"Cobolt", 12, 12000},
    {"Shard", 13, 12100},    {"Gear", 14, 12200},      {"Splish", 15, 12300},    {"Bones", 16, 12400},
    {"BubbleBug", 0, 11200},
};

TEST_F(TravelAnimationTest, EveryAnimatedClassShowsEachTravelPictureWithinOneCycle)
{
    for (const AnimatedClass& c : kAnimated) {
        SCOPED_TRACE(c.name);
        eng::RefPtr<Enemy> enemy;
        if (c.type == 0) {
            enemy = release<BubbleBug>("BubbleBug-1.png", c.tag, 4, 50);
        } else {
            level->createObject(c.type, 4, 50);
            enemy = eng::RefPtr(dynamic_cast<Enemy*>(level->getChildByTag(c.tag + int(level->getEntryIndex()))));
        }
        ASSERT_TRUE(enemy);
        eng::Animation* travel = enemy->getTravelAnim();
        ASSERT_TRUE(travel);
        std::set<const eng::SpriteFrame*> pictures;
        for (const eng::RefPtr<eng::SpriteFrame>& f : travel->getFrames())
            pictures.insert(f.get());
        ASSERT_GT(pictures.size(), 1u);
        runSteps(1); // spawning -> travelling: the animation starts
        ASSERT_EQ(enemy->getCharacterState(), kStateTravelling);
        // One cycle shows every picture once: as many delays as pictures.
        const int cycleSteps = int(std::lround(travel->getDelayPerUnit() * double(pictures.size()) * 60.0)) + 2;
        std::set<const eng::SpriteFrame*> shown;
        for (int i = 0; i < cycleSteps; ++i) {
            runSteps(1);
            const eng::SpriteFrame* now = enemy->getDisplayFrame();
            if (pictures.count(now) != 0) shown.insert(now);
        }
        EXPECT_EQ(shown.size(), pictures.size()) << "travel pictures shown in " << cycleSteps << " steps";
        level->removeChild(enemy.get(), true);
    }
}

} // namespace
