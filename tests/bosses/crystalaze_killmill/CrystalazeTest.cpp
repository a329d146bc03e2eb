// The boss of area 5: its crossing shots, its twelve-leg loop and the
// Shards it drops.
#include "MinionBossWorld.h"

#include "bosses/Crystalaze.h"
#include "enemies/Shard.h"

namespace {

constexpr int kLeftTag = 10510;
constexpr int kRightTag = 10520;
// Shards are numbered upwards from this base, the first one being 12101.
constexpr int kShardBase = 12100;

// Each row is a waypoint, a speed and the wait after arrival. The last leg returns to {1, 2},
// where the first one starts, so the same table serves for every pass.
const std::vector<BossLeg> kLegs = {
    {{0, 1}, 50, 2},     {{2, 2}, 100, 0}, {{0, 3}, 100, 2}, {{3, 4}, 100, 0.5f},
    {{3, 0}, 100, 0.5f}, {{2, 1}, 100, 2}, {{2, 3}, 100, 2}, {{0, 2}, 100, 2},
    {{3, 2}, 100, 0.5f}, {{0, 0}, 100, 2}, {{0, 4}, 100, 2}, {{1, 2}, 100, 0.5f},
};

class CrystalazeTest : public MinionBossWorld {
  protected:
    // A boss that is released but not run into its loop. It is put at a round position so that
    // shot positions can be checked exactly, and timers run only when a test starts them.
    eng::RefPtr<Crystalaze> standing()
    {
        eng::RefPtr<Crystalaze> b = boss<Crystalaze>("Crystalaze-Travel-1.png", 10500);
        b->setPosition({200, 150});
        return b;
    }
    eng::RefPtr<Crystalaze> fighting() { return fightingBoss<Crystalaze>("Crystalaze-Travel-1.png", 10500); }

    // The bare waypoints of the legs, in order, as arrivals() takes them.
    static std::vector<Waypoint> course()
    {
        std::vector<Waypoint> c;
        for (const BossLeg& leg : kLegs)
            c.push_back(leg.to);
        return c;
    }
};

TEST_F(CrystalazeTest, InitialisesFromItsRow)
{
    const eng::RefPtr<Crystalaze> b = standing();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getGameObjectTypeValue(), kObjectTypeCrystalaze);
    EXPECT_EQ(b->getDamagePower(), 30);
    EXPECT_EQ(b->getCharacterScoreValue(), 10000);
    EXPECT_EQ(b->getMinionCount(), 0);
    EXPECT_TRUE(b->getDeathAnim() && b->getHitAnim() && b->getTravelAnim());
    EXPECT_FALSE(b->isVisible());
}

TEST_F(CrystalazeTest, TimerAFiresACrossingPairEverySecond)
{
    const eng::RefPtr<Crystalaze> b = standing();
    b->startWeaponA();
    // The timer's interval is 60 steps, so 59 steps must pass without a shot and the next one must
    // bring the pair.
    runSteps(59);
    EXPECT_TRUE(tagged(kLeftTag, kRightTag).empty()) << "nothing at the start call";
    runSteps(1);
    const std::vector<EnemyWeapon*> left = shots(kLeftTag);
    const std::vector<EnemyWeapon*> right = shots(kRightTag);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    // The references keep both shots valid while the test steps on and reads them again.
    const eng::RefPtr<EnemyWeapon> l(left[0]);
    const eng::RefPtr<EnemyWeapon> r(right[0]);
    // The pair starts 44 points to either side of the boss and 30 below it: 200 - 44 = 156, 200 +
    // 44 = 244 and 150 - 30 = 120.
    EXPECT_EQ(l->getPosition(), (eng::Vec2{156, 120}));
    EXPECT_EQ(r->getPosition(), (eng::Vec2{244, 120}));
    EXPECT_EQ(l->getDisplayFrame(), eng::SpriteFrameCache::instance().getSpriteFrameByName("Crystalaze-WeaponA-1.png"));
    EXPECT_EQ(r->getDisplayFrame(), eng::SpriteFrameCache::instance().getSpriteFrameByName("Crystalaze-WeaponB-1.png"));
    for (const EnemyWeapon* shot : {l.get(), r.get()}) {
        EXPECT_EQ(shot->getZOrder(), 9);
        EXPECT_FLOAT_EQ(shot->getRotation(), 180);
    }
    runSteps(1);
    EXPECT_EQ(playCount("SFX_CRYSTALAZE_WEAPON_A"), 2) << "each shot makes its own sound";
    EXPECT_EQ(l->getDamagePower(), 30);
    EXPECT_EQ(r->getDamagePower(), 30);

    const eng::Vec2 lAt = l->getPosition();
    const eng::Vec2 rAt = r->getPosition();
    runSteps(10);
    const eng::Vec2 lMove = l->getPosition() - lAt;
    const eng::Vec2 rMove = r->getPosition() - rAt;
    EXPECT_GT(lMove.x, 0) << "the left shot flies to the right";
    EXPECT_LT(rMove.x, 0) << "the right shot flies to the left";
    EXPECT_LT(lMove.y, 0);
    EXPECT_LT(rMove.y, 0);
    EXPECT_NEAR(lMove.x, -rMove.x, 1e-3) << "mirror images";
    EXPECT_NEAR(lMove.length(), 10 * 2, 1e-3) << "2 points a frame";

    // 59 + 1 + 1 + 10 + 49 = 120 steps since the start call, which is exactly when the second pair
    // is due.
    runSteps(49);
    EXPECT_EQ(shots(kLeftTag).size(), 2u) << "the next pair one second later";
    b->stopWeaponA();
    // Two more intervals pass after the stop, yet the count stays at two pairs of two sounds.
    runSeconds(2);
    EXPECT_EQ(playCount("SFX_CRYSTALAZE_WEAPON_A"), 4);
}

TEST_F(CrystalazeTest, TheLoopVisitsTheTwelveWaypointsFirstAtFiftyThenAtAHundred)
{
    const eng::RefPtr<Crystalaze> b = fighting();
    const BossWaypoints grid = b->getWaypoints();
    const std::vector<float> ends = legEnds(grid, {1, 2}, kLegs);
    // The trace runs one second past the last planned arrival, so a slightly late boss is reported
    // as late and not as missing.
    const std::vector<eng::Vec2> trace = tracePositions(*b, int(ends.back() * 60) + 60);
    const std::vector<int> reached = arrivals(trace, grid, course());
    // arrivals() ends its list with -1 at the first waypoint missed. A miss before the last leg
    // makes the list too short, and a miss on the last leg fails the time check below.
    ASSERT_EQ(reached.size(), kLegs.size());
    for (std::size_t leg = 0; leg < kLegs.size(); ++leg)
        EXPECT_NEAR(float(reached[leg]) / 60, ends[leg], 2.5f / 60) << "leg " << leg + 1;
}

TEST_F(CrystalazeTest, TimerARunsForTheBurstsOfTheLoop)
{
    const eng::RefPtr<Crystalaze> b = fighting();
    const std::vector<float> ends = legEnds(b->getWaypoints(), {1, 2}, kLegs);
    // legEnds() gives arrival times without the wait that follows the last one, so that half
    // second is added to get a whole pass.
    const float pass = ends.back() + 0.5f;
    std::vector<bool> on;
    for (int i = 0; i < int(pass * 60); ++i) {
        runSteps(1);
        // Entry i holds the timer's state after step i + 1; the tolerances below absorb this
        // offset of one step.
        on.push_back(b->isScheduled(&Crystalaze::weaponA));
    }
    // Runs of steps with the timer on: two-second bursts after legs 1, 3, 6,
    // 7, 8 and 10, and one from 0.5 s after leg 4 to 0.5 s after leg 5.
    std::vector<std::pair<int, int>> bursts; // first step, length
    for (std::size_t i = 0; i < on.size(); ++i) {
        if (!on[i]) continue;
        std::size_t j = i;
        while (j < on.size() && on[j])
            ++j;
        bursts.emplace_back(int(i), int(j - i));
        // Here j is the first step with the timer off, or the end of the trace, so the loop's own
        // increment skips nothing that matters.
        i = j;
    }
    const int burstLegs[] = {1, 3, 6, 7, 8, 10};
    ASSERT_EQ(bursts.size(), 7u);
    // k counts only the bursts that directly follow an arrival. After the odd third burst it lags
    // n by one: n = 3 uses k = 2, which is leg 6 and so ends[5].
    std::size_t k = 0;
    for (std::size_t n = 0; n < bursts.size(); ++n) {
        SCOPED_TRACE(n);
        // This burst spans the flight of leg 5, so its length depends on the grid. Its start and
        // end are checked in place of a fixed 120 steps.
        if (n == 2) {
            EXPECT_NEAR(bursts[n].first / 60.0f, ends[3] + 0.5f, 2.0f / 60);
            EXPECT_NEAR((bursts[n].first + bursts[n].second) / 60.0f, ends[4] + 0.5f, 2.0f / 60);
            continue;
        }
        EXPECT_NEAR(bursts[n].first / 60.0f, ends[std::size_t(burstLegs[k] - 1)], 2.0f / 60);
        EXPECT_NEAR(bursts[n].second, 120, 1);
        ++k;
    }
}

TEST_F(CrystalazeTest, DropsAShardAfterLegOneAndAtTheEndOfLegTenNumberedAcrossPasses)
{
    const eng::RefPtr<Crystalaze> b = fighting();
    const std::vector<float> ends = legEnds(b->getWaypoints(), {1, 2}, kLegs);
    const float pass = ends.back() + 0.5f;
    // Leg 1 is followed by a two-second burst before the drop.
    const float dropTimes[] = {ends[0] + 2, ends[9], pass + ends[0] + 2, pass + ends[9]};
    std::vector<eng::RefPtr<eng::Node>> seen;
    int step = 0;
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const int tag = kShardBase + n + 1;
        // The count is relative to the previous drop, so it is added to the running step before
        // the comparison. A timeout gives -1 and stops the test.
        const int took = stepsUntil([&] { return level->getChildByTag(tag) != nullptr; }, 60 * 60);
        ASSERT_GT(took, 0) << "shard " << tag << " never came";
        step += took;
        EXPECT_NEAR(step / 60.0f, dropTimes[n], 2.5f / 60);
        auto* shard = dynamic_cast<Shard*>(level->getChildByTag(tag));
        ASSERT_NE(shard, nullptr);
        seen.emplace_back(shard);
        EXPECT_EQ(shard->getZOrder(), 10);
        EXPECT_EQ(shard->getPositionTag(), 1);
        EXPECT_EQ(shard->getOffsetTag(), 50);
        EXPECT_GT(shard->getPosition().y, screen.height / 2) << "enters from the top";
        // The count goes on rising in the second pass, as the tags do: 12101 and 12102 in the
        // first, 12103 and 12104 in the second.
        EXPECT_EQ(b->getMinionCount(), n + 1);
    }
}

} // namespace
