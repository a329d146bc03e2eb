// The boss of area 1: its twelve-leg loop and its two pairs of guns.
#include "BossWorld.h"

#include "bosses/Insectidroid.h"
#include "bosses/Mastermind.h"

#include <numeric>

namespace {

// The loop's waypoints in order, from the arrival point (1,2).
constexpr Waypoint kCourse[] = {{0, 1}, {2, 2}, {0, 3}, {3, 4}, {3, 0}, {2, 1},
                                {2, 3}, {0, 2}, {3, 2}, {0, 0}, {0, 4}, {1, 2}};
// Waits after each leg, in seconds.
constexpr float kWaits[] = {2, 0, 2, 0.5f, 0.5f, 2, 2, 2, 0.5f, 2, 2, 0.5f};

// Seconds from the start of a pass to the end of leg `leg` (1-based), waits included.
float timeToEndOfLeg(const BossWaypoints& grid, int leg, float firstSpeed, float speed)
{
    float t = 0;
    eng::Vec2 from = grid.at({1, 2});
    for (int i = 0; i < leg; ++i) {
        const eng::Vec2 to = grid.at(kCourse[i]);
        t += from.distance(to) / (i == 0 ? firstSpeed : speed);
        if (i + 1 < leg) t += kWaits[i];
        from = to;
    }
    return t;
}

class InsectidroidTest : public BossWorld {
  protected:
    // Hidden and out of its loop, at a known place.
    eng::RefPtr<Insectidroid> standing()
    {
        eng::RefPtr<Insectidroid> b = boss<Insectidroid>("Insectidroid-Travel1.png", 10100);
        b->setPosition({200, 150});
        return b;
    }
};

struct VolleyCase {
    const char* name;
    void (Insectidroid::*start)();
    int tag;
    int intervalSteps;
    float dx; // the pair sits at (x + dx, y + dy), then (x - dx, y + dy)
    float dy;
    int damage;
    float speed;
    const char* sound;
};

TEST_F(InsectidroidTest, EachVolleyIsAPairFiredStraightDownOneIntervalAfterTheStart)
{
    const VolleyCase cases[] = {
        {"weapon A", &Insectidroid::startWeaponA, 10110, 15, 22, -31, 25, 6, "SFX_INSECTIDROID_WEAPON_A"},
        {"weapon B", &Insectidroid::startWeaponB, 10120, 9, 6, -30, 10, 8, "SFX_INSECTIDROID_WEAPON_B"},
    };
    for (const VolleyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const eng::RefPtr<Insectidroid> b = standing();
        ((*b).*c.start)();
        runSteps(c.intervalSteps - 1);
        EXPECT_TRUE(shots(c.tag).empty()) << "nothing at the start call";
        runSteps(1);
        const std::vector<EnemyWeapon*> pair = shots(c.tag);
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_EQ(pair[0]->getPosition(), (eng::Vec2{200 + c.dx, 150 + c.dy}));
        EXPECT_EQ(pair[1]->getPosition(), (eng::Vec2{200 - c.dx, 150 + c.dy}));
        const eng::RefPtr<EnemyWeapon> first(pair[0]);
        EXPECT_EQ(first->getZOrder(), 10);
        EXPECT_FLOAT_EQ(first->getRotation(), 180);
        runSteps(1);
        EXPECT_EQ(playCount(c.sound), 2) << "each shot makes its own sound";
        for (EnemyWeapon* shot : pair)
            EXPECT_EQ(shot->getDamagePower(), c.damage);
        const eng::Vec2 at = first->getPosition();
        runSteps(3);
        EXPECT_NEAR(first->getPosition().x, at.x, 1e-3);
        EXPECT_NEAR(first->getPosition().y, at.y - 3 * c.speed, 1e-3);
    }
}

struct PaceCase {
    const char* name;
    bool mastermind;
    float firstSpeed;
    float speed;
};

// Both bosses of the first two areas fly the same course; the intact
// Mastermind flies it slower.
TEST_F(InsectidroidTest, TheLoopVisitsTheTwelveWaypointsInOrderAtItsSpeeds)
{
    const PaceCase cases[] = {
        {"Insectidroid", false, 75, 125},
        {"Mastermind", true, 50, 100},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        LoopTrace trace;
        BossWaypoints grid;
        if (c.mastermind) {
            const eng::RefPtr<Mastermind> b = fightingBoss<Mastermind>("Mastermind-Travel1.png", 10200);
            grid = b->getWaypoints();
            trace = traceLoop(*b, 60 * 60, 10210, 0);
        } else {
            const eng::RefPtr<Insectidroid> b = fightingBoss<Insectidroid>("Insectidroid-Travel1.png", 10100);
            grid = b->getWaypoints();
            trace = traceLoop(*b, 45 * 60, 10110, 10120);
        }
        std::size_t from = 0;
        for (int leg = 1; leg <= 12; ++leg) {
            const eng::Vec2 target = grid.at(kCourse[leg - 1]);
            std::size_t i = from;
            while (i < trace.positions.size() && trace.positions[i].distance(target) > 1.0f)
                ++i;
            ASSERT_LT(i, trace.positions.size()) << "leg " << leg << " never reaches its waypoint";
            // Step i is the (i + 1)-th step after the loop started.
            const float expected = timeToEndOfLeg(grid, leg, c.firstSpeed, c.speed);
            EXPECT_NEAR(float(i + 1) / 60, expected, 2.5f / 60) << "leg " << leg;
            from = i + 1;
        }
    }
}

TEST_F(InsectidroidTest, InLegEightBothGunsFireForTwoSeconds)
{
    const eng::RefPtr<Insectidroid> b = fightingBoss<Insectidroid>("Insectidroid-Travel1.png", 10100);
    const LoopTrace trace = traceLoop(*b, 40 * 60, 10110, 10120);
    const auto firstB = std::find(trace.bOn.begin(), trace.bOn.end(), true);
    ASSERT_NE(firstB, trace.bOn.end());
    const std::size_t begin = std::size_t(firstB - trace.bOn.begin());
    std::size_t end = begin;
    while (end < trace.bOn.size() && trace.bOn[end])
        ++end;
    EXPECT_NEAR(double(end - begin), 120, 1) << "two seconds";
    // Count volleys up to and including the step that stops the timers.
    const int volleysA = std::accumulate(trace.newA.begin() + long(begin), trace.newA.begin() + long(end) + 1, 0) / 2;
    const int volleysB = std::accumulate(trace.newB.begin() + long(begin), trace.newB.begin() + long(end) + 1, 0) / 2;
    EXPECT_GE(volleysA, 7);
    EXPECT_LE(volleysA, 8);
    EXPECT_EQ(volleysB, 13);
    EXPECT_TRUE(trace.aOn[begin]) << "A started with B";
    EXPECT_FALSE(trace.aOn[end]) << "and stopped with it";
}

TEST_F(InsectidroidTest, WeaponAKeepsFiringFromLegTenIntoTheNextPass)
{
    const eng::RefPtr<Insectidroid> b = fightingBoss<Insectidroid>("Insectidroid-Travel1.png", 10100);
    const BossWaypoints grid = b->getWaypoints();
    const LoopTrace trace = traceLoop(*b, 60 * 60, 10110, 10120);
    // The second window of B opens after leg 10 and closes after leg 11's wait.
    std::vector<std::size_t> starts;
    for (std::size_t i = 1; i < trace.bOn.size(); ++i)
        if (trace.bOn[i] && !trace.bOn[i - 1]) starts.push_back(i);
    ASSERT_GE(starts.size(), 2u);
    std::size_t i = starts[1];
    while (trace.bOn[i])
        ++i;
    // A runs from there through legs 11 and 12 back to the arrival point
    // and on into leg 1 of the next pass.
    const std::size_t passEnd = std::size_t(std::lround(timeToEndOfLeg(grid, 12, 75, 125) * 60));
    for (std::size_t k = starts[1]; k < passEnd + 60; ++k)
        ASSERT_TRUE(trace.aOn[k]) << "step " << k;
}

} // namespace
