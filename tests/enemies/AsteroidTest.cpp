// The spinning rocks: a straight crossing at 20 points a second while they
// turn 36 degrees a second, eight or three hits to destroy, never a drop.
#include "EnemyWorld.h"

#include "enemies/Asteroid.h"
#include "enemies/AsteroidSmall.h"

namespace {

// Releases a large or a small rock at the same edge and follows it by steps until it is shot or
// has crossed. One helper hands back either kind as their common base, so a table can run the same
// checks on both. The tests hold their own reference to the rock, which lets them ask about it
// after it has left the level.
class AsteroidTest : public EnemyWorld {
  protected:
    template <class T> eng::RefPtr<T> rock(const char* picture, int tag) { return release<T>(picture, tag, 3, 50); }
    eng::RefPtr<SpinningRock> rockOfKind(bool small)
    {
        if (small) return rock<AsteroidSmall>("Asteroid-Small-Travel-1.png", 11900);
        return rock<Asteroid>("Asteroid-Travel-1.png", 11800);
    }
};

struct RockCase {
    bool small;
    GameObjectType kind;
    int health;
    int damagePower;
    int hitsToKill;
    int score;
};

constexpr RockCase kRocks[] = {
    {false, kObjectTypeAsteroid, 200, 25, 8, 300},
    {true, kObjectTypeAsteroidSmall, 75, 10, 3, 100},
};

TEST_F(AsteroidTest, HitsToKillScoreAndNoDrop)
{
    // With fuel this low the drop rule would always give fuel.
    GameManager::sharedGameManager()->setShuttleFuel(10);
    for (const RockCase& c : kRocks) {
        SCOPED_TRACE(c.small ? "AsteroidSmall" : "Asteroid");
        // The score carries over from the first rock to the second, so only the difference is
        // compared.
        const long long before = score();
        const eng::RefPtr<SpinningRock> r = rockOfKind(c.small);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->getGameObjectTypeValue(), c.kind);
        EXPECT_EQ(r->getCharacterHealth(), c.health);
        EXPECT_EQ(r->getDamagePower(), c.damagePower);
        runSeconds(3);
        // One hit fewer than needed must leave the rock alive, which makes the count exact and not
        // just sufficient.
        hitTimes(r.get(), c.hitsToKill - 1);
        EXPECT_NE(r->getCharacterState(), kStateDead);
        hit(r.get());
        EXPECT_EQ(r->getCharacterState(), kStateDead);
        EXPECT_EQ(score() - before, c.score);
        EXPECT_TRUE(powerUps().empty());
        runSeconds(2.1);
        EXPECT_FALSE(inLevel(r.get()));
    }
    EXPECT_EQ(playCount("SFX_EXPLOSION_1"), 2);
}

TEST_F(AsteroidTest, SpinsWhileItCrossesTheField)
{
    const eng::RefPtr<SpinningRock> r = rockOfKind(false);
    const eng::Vec2 start = r->getPosition();
    EXPECT_FLOAT_EQ(r->getRotation(), 90);
    // The first step sets the rock moving; the five seconds are timed from there.
    runSteps(1);
    runSeconds(5);
    EXPECT_NEAR(r->getPosition().x, start.x + 100, 0.5);
    EXPECT_FLOAT_EQ(r->getPosition().y, start.y);
    EXPECT_NEAR(r->getRotation(), 90 + 180, 0.7);
    // A hit does not stop the spin.
    hit(r.get());
    runSeconds(1);
    // One second adds 36 degrees, and the step taken by the hit adds 36 / 60 = 0.6. The tolerance
    // is a little over one step's turn.
    EXPECT_NEAR(r->getRotation(), 90 + 180 + 36 + 0.6, 0.7);
}

TEST_F(AsteroidTest, KeepsTheLookOfItsLastHit)
{
    const eng::RefPtr<SpinningRock> r = rockOfKind(true);
    eng::Animation* hitAnim = r->getHitAnim();
    if (!hitAnim || hitAnim->getFrames().empty()) GTEST_SKIP() << "no hit animation in the assets";
    runSeconds(3);
    hit(r.get());
    runSeconds(hitAnim->getDuration() + 0.1);
    EXPECT_EQ(r->getDisplayFrame(), hitAnim->getFrames().back().get());
}

TEST_F(AsteroidTest, LeavesAtTheFarEdgeWithoutScore)
{
    const eng::RefPtr<SpinningRock> r = rockOfKind(true);
    const float crossing = r->getExitPoint().x - r->getPosition().x;
    // The distance divided by the speed of 20 points a second is the time needed to reach the exit
    // point.
    runSeconds(crossing / 20.0);
    EXPECT_FALSE(inLevel(r.get())) << "removed before it reaches its exit point";
    EXPECT_EQ(score(), 0);
}

} // namespace
