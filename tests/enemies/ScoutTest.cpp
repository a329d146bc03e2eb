// The Scout's straight crossing and the BubbleBug it releases when shot down.
#include "EnemyWorld.h"

#include "enemies/BubbleBug.h"
#include "enemies/Scout.h"

namespace {

// Scouts are sent in from a chosen edge and followed until they leave or are shot down. A death
// must put one BubbleBug into the level in the same step, where the tests find it by its fixed
// tag; leaving must not. Scout and bug are held by reference, so both can be checked after the
// level removes them.
class ScoutTest : public EnemyWorld {
  protected:
    eng::RefPtr<Scout> scout(int positionTag, int offsetTag)
    {
        return release<Scout>("Scout-1.png", 11000, positionTag, offsetTag);
    }
    // Null while no bug is in the level. The pointer is borrowed from the level, so tests that
    // step on wrap it in a reference first.
    BubbleBug* releasedBug() const { return dynamic_cast<BubbleBug*>(level->getChildByTag(BubbleBug::kReleasedTag)); }
};

TEST_F(ScoutTest, FromTheRightItCrossesStraightAtTwentyPointsASecond)
{
    const eng::RefPtr<Scout> s = scout(4, 50);
    ASSERT_TRUE(s);
    const eng::Size box = s->boundingBox().size;
    EXPECT_FLOAT_EQ(s->getRotation(), 270);
    EXPECT_EQ(s->getPosition(), (eng::Vec2{screen.width + box.width / 2 + 10, screen.height / 2}));
    // It starts 10 points clear of the right edge and ends 30 points clear of the left one, each
    // measured from its own side, so it is fully out of sight at both ends.
    EXPECT_EQ(s->getExitPoint(), (eng::Vec2{-box.width / 2 - 30, screen.height / 2}));
    runSteps(1 + 60);
    EXPECT_NEAR(s->getPosition().x, screen.width + box.width / 2 + 10 - 20, 0.5);
    EXPECT_FLOAT_EQ(s->getPosition().y, screen.height / 2);
}

TEST_F(ScoutTest, AnUnknownEdgeLeavesItAtTheOrigin)
{
    // Edge tag 7 matches no edge, so the default position it was released with stays.
    const eng::RefPtr<Scout> s = scout(7, 50);
    EXPECT_EQ(s->getPosition(), (eng::Vec2{0, 0}));
    EXPECT_EQ(s->getExitPoint(), (eng::Vec2{0, 0}));
}

TEST_F(ScoutTest, AScoutThatLeavesUnharmedReleasesNothing)
{
    const eng::RefPtr<Scout> s = scout(2, 30);
    // At most 900 steps, or 15 s, so a scout that never left would fail the test instead of
    // hanging it. The bug is looked for after every step, as a later one could miss a bug that had
    // come and gone.
    for (int frame = 0; frame < 60 * 15 && inLevel(s.get()); ++frame) {
        runSteps(1);
        ASSERT_EQ(releasedBug(), nullptr);
    }
    EXPECT_FALSE(inLevel(s.get()));
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(pointsPictures().empty());
}

TEST_F(ScoutTest, ShotDownItReleasesABubbleBugWhereItDiedAndDropsNothing)
{
    // Fuel this low would make the drop rule give fuel on every kill.
    GameManager::sharedGameManager()->setShuttleFuel(10);
    const eng::RefPtr<Scout> s = scout(1, 40);
    runSeconds(3);
    hitTimes(s.get(), 3);
    // Three hits leave the scout alive, so the bug must come from the death and not from damage.
    EXPECT_EQ(releasedBug(), nullptr);
    hit(s.get());
    ASSERT_EQ(s->getCharacterState(), kStateDead);
    EXPECT_EQ(playCount("SFX_EXPLOSION_1"), 1);
    EXPECT_EQ(score(), 150);
    EXPECT_EQ(pointsPictures().size(), 1u);
    EXPECT_TRUE(powerUps().empty());

    const eng::RefPtr<BubbleBug> bug(releasedBug());
    ASSERT_TRUE(bug);
    EXPECT_EQ(bug->getPosition(), s->getPosition());
    EXPECT_EQ(bug->getCharacterHealth(), 80);
    // The bug takes over the edge its scout came from, here 1, the top.
    EXPECT_EQ(bug->getPositionTag(), 1);
    EXPECT_EQ(bug->getZOrder(), 10);
    EXPECT_EQ(bug->getGameObjectTypeValue(), kObjectTypeBubbleBug);
    // It was added during the step of the kill and has not had a step of its own yet; the next one
    // starts its flight.
    EXPECT_EQ(bug->getCharacterState(), kStateSpawning);
    EXPECT_EQ(bug->getDisplayFrame(), eng::SpriteFrameCache::instance().getSpriteFrameByName("BubbleBug-1.png"));
    runSteps(1);
    EXPECT_EQ(bug->getCharacterState(), kStateTravelling);
}

TEST_F(ScoutTest, ABugReleasedNearTheBottomOnTheWayDownLeavesWithinSeconds)
{
    const eng::RefPtr<Scout> s = scout(1, 50);
    // Down to about 25 points above the bottom edge.
    const float travel = s->getPosition().y - 25;
    // Distance over the scout's 20 points a second gives the time to get there.
    runSeconds(travel / 20.0);
    ASSERT_TRUE(inLevel(s.get()));
    hitTimes(s.get(), 4);
    const eng::RefPtr<BubbleBug> bug(releasedBug());
    ASSERT_TRUE(bug);
    const float diedY = bug->getPosition().y;
    runSeconds(0.75);
    // More than 15 points in 0.75 s means the bug keeps moving down, faster than the scout did.
    EXPECT_LT(bug->getPosition().y, diedY - 15) << "drifting down";
    runSeconds(3);
    EXPECT_FALSE(inLevel(bug.get()));
    EXPECT_EQ(score(), 150) << "leaving gives no points";
}

} // namespace
