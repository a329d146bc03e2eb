// The time bomb: the first shot stops it and starts its countdown, later
// shots are refused, and when the countdown ends it bursts into four shots
// and dies, scoring as if shot down.
#include "enemies/EnemyWorld.h"

#include "enemies/EnemyWeapon.h"
#include "enemies/TickTock.h"
#include "player/PowerUpFuel.h"

namespace {

// At 60 steps a second this gives an expected wait of 180 steps. It is written out here and not
// read from the animation, so a change to that animation's length has to be repeated here.
constexpr float kCountdownSeconds = 3.0f; // the length of "countdownAnim"

// The offset serves two checks: added to the bomb's position it gives the launch point, and its
// signs give the direction of flight.
struct BurstShot {
    int tag;
    const char* picture;
    eng::Vec2 offset;
};
// Clockwise from the upper right. Each shot has a tag of its own, so getChildByTag can pick out a
// single one.
const BurstShot kBurst[] = {
    {11510, "TickTock-WeaponA-1.png", {10, 10}},
    {11520, "TickTock-WeaponB-1.png", {10, -10}},
    {11530, "TickTock-WeaponC-1.png", {-10, -10}},
    {11540, "TickTock-WeaponD-1.png", {-10, 10}},
};

class TickTockTest : public EnemyWorld {
  protected:
    // A bomb from the left, two seconds into the field.
    eng::RefPtr<TickTock> bombOnScreen()
    {
        eng::RefPtr<TickTock> t = release<TickTock>("TickTock-Travel-1.png", 11500, 3, 50);
        // One step starts the travel, then 120 steps at 25 points a second carry it 50 points to
        // the right. The two halves of the sway cancel out, so it is back at its starting height.
        runSteps(1 + 120);
        return t;
    }
    // Both ends of the range count, so it covers the four burst tags and leaves out the bomb's own
    // 11500.
    std::vector<eng::Node*> burstShots() const { return tagged(11510, 11540); }
    // Steps until the bomb is dead; the number of steps, or -1 after `limit`.
    int stepsUntilDead(const TickTock* t, int limit)
    {
        for (int i = 1; i <= limit; ++i) {
            runSteps(1);
            if (t->getCharacterState() == kStateDead) return i;
        }
        return -1;
    }
};

TEST_F(TickTockTest, TheFirstHitStopsItAndTheCountdownEndsInABurstOfFourShots)
{
    // Low fuel steers the drop rule towards fuel, which the cast to PowerUpFuel below depends on.
    GameManager::sharedGameManager()->setShuttleFuel(10);
    GameManager::sharedGameManager()->setAutofire(true);
    const eng::RefPtr<TickTock> t = bombOnScreen();
    const eng::RefPtr<ShuttleWeapon> shot = hit(t.get());
    EXPECT_FALSE(inLevel(shot.get()));
    EXPECT_FALSE(t->isArmed());
    EXPECT_EQ(t->getCharacterHealth(), 70);
    EXPECT_EQ(t->getCharacterState(), kStateTakingDamage);
    EXPECT_EQ(playCount("SFX_GLASS_BREAK"), 2);
    const eng::Vec2 stoppedAt = t->getPosition();

    // The limit of 240 steps leaves a second to spare over the expected 180, so a late burst is
    // reported as a wrong count and not as -1.
    const int steps = stepsUntilDead(t.get(), 60 * 4);
    EXPECT_NEAR(steps, kCountdownSeconds * 60, 2) << "the countdown animation's length";
    EXPECT_EQ(t->getPosition(), stoppedAt) << "the path stopped for good";
    EXPECT_EQ(playCount("SFX_GLASS_BREAK"), 3) << "the burst";
    EXPECT_EQ(playCount("SFX_EXPLOSION_1"), 1);
    EXPECT_EQ(score(), 150);
    EXPECT_EQ(pointsPictures().size(), 1u);
    const std::vector<eng::Node*> drops = powerUps();
    ASSERT_EQ(drops.size(), 1u) << "the drop rule, as if shot down";
    EXPECT_TRUE(dynamic_cast<PowerUpFuel*>(drops[0]));

    // No step may run between the death and this loop, because the positions are compared exactly
    // with the launch points.
    for (const BurstShot& b : kBurst) {
        SCOPED_TRACE(b.tag);
        auto* s = dynamic_cast<EnemyWeapon*>(level->getChildByTag(b.tag));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getDisplayFrame(), eng::SpriteFrameCache::instance().getSpriteFrameByName(b.picture));
        EXPECT_EQ(s->getPosition(), stoppedAt + b.offset);
        EXPECT_FLOAT_EQ(s->getRotation(), 0);
        EXPECT_FLOAT_EQ(s->getFireSpeed(), 4.0f);
        EXPECT_EQ(s->getZOrder(), 20);
    }
    // They fly diagonally outwards, each away from the centre along its offset.
    runSteps(5);
    for (const BurstShot& b : kBurst) {
        SCOPED_TRACE(b.tag);
        const eng::Node* s = level->getChildByTag(b.tag);
        ASSERT_TRUE(s);
        // Subtracting the launch point leaves the motion alone. Its product with the offset is
        // positive only if both have the same sign: the shot launched at (-10, -10) must have
        // moved left and down.
        const eng::Vec2 moved = s->getPosition() - (stoppedAt + b.offset);
        EXPECT_GT(moved.x * b.offset.x, 0);
        EXPECT_GT(moved.y * b.offset.y, 0);
    }
}

TEST_F(TickTockTest, ShotsDuringTheCountdownAreRefusedAndChangeNothing)
{
    const eng::RefPtr<TickTock> t = bombOnScreen();
    hit(t.get());
    runSeconds(1);
    const eng::RefPtr<ShuttleWeapon> late = hit(t.get());
    EXPECT_FALSE(inLevel(late.get())) << "the refused shot is used up";
    EXPECT_EQ(playCount("SFX_WEAPON_DENIED"), 1);
    EXPECT_EQ(playCount("SFX_GLASS_BREAK"), 2);
    EXPECT_EQ(t->getCharacterHealth(), 70);
    // The countdown was not restarted: it bursts 3 s after the first hit.
    const int steps = stepsUntilDead(t.get(), 60 * 4);
    // Of 180 steps, 60 went by in the second's wait and one with the refused hit, leaving 119. A
    // restarted countdown would need about 180.
    EXPECT_NEAR(steps, (kCountdownSeconds - 1) * 60 - 1, 2);
}

TEST_F(TickTockTest, OfTwoShotsInOneFrameTheFirstStartsTheCountdownAndTheSecondIsRefused)
{
    const eng::RefPtr<TickTock> t = bombOnScreen();
    // Both shots are placed before a single step runs, so they meet the bomb in the same frame.
    // Two calls of hit() would not test this.
    const eng::RefPtr<ShuttleWeapon> a = shotAt(t->getPosition());
    const eng::RefPtr<ShuttleWeapon> b = shotAt(t->getPosition());
    runSteps(1);
    EXPECT_FALSE(inLevel(a.get()));
    EXPECT_FALSE(inLevel(b.get()));
    EXPECT_EQ(t->getCharacterHealth(), 70);
    EXPECT_EQ(playCount("SFX_GLASS_BREAK"), 2);
    EXPECT_EQ(playCount("SFX_WEAPON_DENIED"), 1);
    EXPECT_FALSE(t->isArmed());
}

TEST_F(TickTockTest, NearAnEdgeItStillBurstsAndShotsLaunchedBeyondTheEdgeGoAtOnce)
{
    const eng::RefPtr<TickTock> t = bombOnScreen();
    hit(t.get());
    // Stopped for good, so it stays where it is put: 5 points from the left edge.
    t->setPosition({5, screen.height / 2});
    ASSERT_GT(stepsUntilDead(t.get(), 60 * 4), 0);
    EXPECT_EQ(playCount("SFX_GLASS_BREAK"), 3);
    // The burst comes with the death, but the shots outside the field are only expected to be gone
    // one step later.
    runSteps(1);
    EXPECT_TRUE(level->getChildByTag(11510));
    EXPECT_TRUE(level->getChildByTag(11520));
    EXPECT_FALSE(level->getChildByTag(11530)) << "launched at x = -5";
    EXPECT_FALSE(level->getChildByTag(11540)) << "launched at x = -5";
}

TEST_F(TickTockTest, OneNeverHitLeavesTheFieldWithoutBursting)
{
    const eng::RefPtr<TickTock> t = release<TickTock>("TickTock-Travel-1.png", 11500, 1, 50);
    int steps = 0;
    // The limit of 1200 steps, or 20 s, ends the loop if the bomb never leaves; the check after it
    // then fails.
    while (inLevel(t.get()) && steps < 60 * 20) {
        runSteps(1);
        ++steps;
    }
    EXPECT_FALSE(inLevel(t.get()));
    // The RefPtr keeps the bomb alive after the level has let go of it, so its state can still be
    // read.
    EXPECT_TRUE(t->isArmed());
    EXPECT_TRUE(burstShots().empty());
    EXPECT_EQ(playCount("SFX_GLASS_BREAK"), 0);
    EXPECT_EQ(score(), 0);
}

TEST_F(TickTockTest, ADeadBombIgnoresLaterStates)
{
    const eng::RefPtr<TickTock> t = bombOnScreen();
    hit(t.get());
    ASSERT_GT(stepsUntilDead(t.get(), 60 * 4), 0);
    // These calls go straight to the state machine without a shot. Neither may revive the bomb,
    // take health or start another countdown.
    t->changeState(kStateTakingDamage);
    t->changeState(kStateTravelling);
    EXPECT_EQ(t->getCharacterState(), kStateDead);
    EXPECT_EQ(t->getCharacterHealth(), 70);
    // Four seconds are longer than the countdown, so one wrongly started by the calls above would
    // have ended and changed the score.
    runSeconds(4);
    EXPECT_EQ(burstShots().size(), 0u) << "the burst shots left; no second burst";
    EXPECT_EQ(score(), 150);
}

} // namespace
