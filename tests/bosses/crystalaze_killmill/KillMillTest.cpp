// The boss of area 6: the waves of Gliders and the KillDrill it launches,
// its loop, and what a dying mill still launches.
#include "MinionBossWorld.h"

#include "bosses/KillMill.h"
#include "enemies/Glider.h"
#include "enemies/KillDrill.h"

namespace {

// Follows the mill's minions by tag, which is a base for the kind plus a count shared by both
// kinds. Wave tests call spawnGliders on a mill standing at a known point; loop tests use
// fighting() and take the appearance of Glider 11101 as time zero. A pass runs the wave chain and
// the eight legs side by side, so the expected times for the tour include the opening wait.
// Killing the mill leaves the chain running until the removal, which the last test pins down.
constexpr int kGliderBase = 11100;
constexpr int kDrillBase = 11300;

// Waypoint, speed in points a second and pause in seconds after arrival. The pauses and the
// opening wait alone come to 9.5 s, so the last wave at 7 s is out before the pass ends.
const std::vector<BossLeg> kLegs = {
    {{2, 1}, 50, 1},  {{2, 3}, 100, 1}, {{3, 2}, 100, 1}, {{0, 0}, 100, 1},
    {{0, 4}, 100, 1}, {{3, 4}, 100, 1}, {{3, 0}, 100, 1}, {{1, 2}, 100, 0.5f},
};
constexpr float kOpeningWait = 2; // after the wave chain starts, before leg 1

class KillMillTest : public MinionBossWorld {
  protected:
    // Hidden and outside its loop, so the waves come just from the test's own call to
    // spawnGliders.
    eng::RefPtr<KillMill> standing()
    {
        eng::RefPtr<KillMill> b = boss<KillMill>("KillMill-Travel-1.png", 10600);
        b->setPosition({200, 150});
        return b;
    }
    eng::RefPtr<KillMill> fighting() { return fightingBoss<KillMill>("KillMill-Travel-1.png", 10600); }

    std::vector<GameCharacter*> minions() const { return characters(kGliderBase, kDrillBase + 99); }
};

struct Minion {
    int tag;
    bool drill;
    int positionTag;
    int offsetTag;
    bool fromBody; // put beside the mill: (x -/+ 12, y + 10)
    float dx;
};

// The chain is timed by waves, and the minions of one wave appear together.
struct Wave {
    float seconds; // after spawnGliders
    bool takeOffSound;
    std::vector<Minion> minions;
};

TEST_F(KillMillTest, TheWaveChainLaunchesTwelveGlidersAndADrillOnSchedule)
{
    // The numbers run on across kinds: the drill is the 13th minion, so its tag is 11300 + 13 and
    // no Glider gets 11113.
    const std::vector<Wave> waves = {
        {0, true, {{11101, false, 6, 50, true, -12}, {11102, false, 6, 50, true, 12}}},
        {0.5f, true, {{11103, false, 6, 50, true, -12}, {11104, false, 6, 50, true, 12}}},
        {1.0f, true, {{11105, false, 6, 50, true, -12}, {11106, false, 6, 50, true, 12}}},
        {3.0f, false, {{11107, false, 2, 20, false, 0}, {11108, false, 2, 80, false, 0}}},
        {5.0f, false, {{11109, false, 2, 40, false, 0}, {11110, false, 2, 60, false, 0}}},
        {7.0f,
         false,
         {{11111, false, 3, 30, false, 0}, {11112, false, 4, 70, false, 0}, {11313, true, 1, 50, false, 0}}},
    };
    const eng::RefPtr<KillMill> b = standing();
    std::vector<eng::RefPtr<eng::Node>> keep;
    int step = 0;
    int sounds = 0;
    bool first = true;
    for (const Wave& wave : waves) {
        SCOPED_TRACE(wave.seconds);
        const int tag = wave.minions.front().tag;
        if (first) {
            // The first pair is launched inside this call, before a step runs, so there is nothing
            // to wait for and step stays 0.
            b->spawnGliders();
            first = false;
        } else {
            const int took = stepsUntil([&] { return level->getChildByTag(tag) != nullptr; }, 5 * 60);
            ASSERT_GT(took, 0) << "wave never came";
            // Adding up the waits measures each wave from the start of the chain, so a late wave
            // cannot hide behind the one before it.
            step += took;
            EXPECT_NEAR(step / 60.0f, wave.seconds, 1.5f / 60);
        }
        // One sound covers a pair, and the later waves add none, so the count stays at 3 from the
        // third wave on.
        if (wave.takeOffSound) ++sounds;
        EXPECT_EQ(playCount("SFX_TAKE_OFF"), sounds);
        for (const Minion& m : wave.minions) {
            SCOPED_TRACE(m.tag);
            auto* c = dynamic_cast<GameCharacter*>(level->getChildByTag(m.tag));
            ASSERT_NE(c, nullptr);
            keep.emplace_back(c);
            EXPECT_EQ(dynamic_cast<KillDrill*>(c) != nullptr, m.drill);
            EXPECT_EQ(dynamic_cast<Glider*>(c) != nullptr, !m.drill);
            EXPECT_EQ(c->getZOrder(), 10);
            EXPECT_EQ(c->getPositionTag(), m.positionTag);
            EXPECT_EQ(c->getOffsetTag(), m.offsetTag);
            // For the mill at (200, 150) the first pair starts at (188, 160) and (212, 160).
            if (m.fromBody && wave.seconds == 0) {
                EXPECT_EQ(c->getPosition(), (eng::Vec2{200 + m.dx, 160})) << "beside the mill";
            }
        }
    }
    EXPECT_EQ(b->getMinionCount(), 13);
    int gliders = 0;
    int drills = 0;
    for (const eng::RefPtr<eng::Node>& n : keep) {
        gliders += dynamic_cast<Glider*>(n.get()) != nullptr;
        drills += dynamic_cast<KillDrill*>(n.get()) != nullptr;
    }
    EXPECT_EQ(gliders, 12);
    EXPECT_EQ(drills, 1);
    // Longer than the longest gap in the chain, which is 2 s, so a further wave would have shown
    // up.
    runSeconds(10);
    EXPECT_EQ(b->getMinionCount(), 13) << "the chain ends with the drill";
}

TEST_F(KillMillTest, GlidersLeaveFromWhereTheMillIsAtEachWave)
{
    const eng::RefPtr<KillMill> b = standing();
    b->spawnGliders();
    // Moved after the first pair has left and before the second is due at 0.5 s. That pair must
    // start at 300 - 12 and 300 + 12, at height 200 + 10, which shows the position is read at
    // launch.
    b->setPosition({300, 200});
    ASSERT_GT(stepsUntil([&] { return level->getChildByTag(11103) != nullptr; }, 60), 0);
    EXPECT_EQ(level->getChildByTag(11103)->getPosition(), (eng::Vec2{288, 210}));
    EXPECT_EQ(level->getChildByTag(11104)->getPosition(), (eng::Vec2{312, 210}));
}

TEST_F(KillMillTest, EachPassOpensWithTheWavesThenFliesEightLegs)
{
    const eng::RefPtr<KillMill> b = fighting();
    const BossWaypoints grid = b->getWaypoints();
    std::vector<Waypoint> course;
    for (const BossLeg& leg : kLegs)
        course.push_back(leg.to);
    const std::vector<float> ends = legEnds(grid, {1, 2}, kLegs, kOpeningWait);
    const float pass = ends.back() + 0.5f;

    // Sets time zero for the trace; legEnds adds the 2 s opening wait on top of it.
    ASSERT_GT(stepsUntil([&] { return level->getChildByTag(11101) != nullptr; }, 3), 0) << "the loop opens with a wave";
    // Half a second beyond the pass allows for a late last arrival.
    const std::vector<eng::Vec2> trace = tracePositions(*b, int(pass * 60) + 30);
    const std::vector<int> reached = arrivals(trace, grid, course);
    ASSERT_EQ(reached.size(), kLegs.size());
    for (std::size_t leg = 0; leg < kLegs.size(); ++leg)
        EXPECT_NEAR(float(reached[leg]) / 60, ends[leg], 2.5f / 60) << "leg " << leg + 1;
}

TEST_F(KillMillTest, TheSecondPassNumbersItsMinionsOnFromTheFirst)
{
    const eng::RefPtr<KillMill> b = fighting();
    const std::vector<float> ends = legEnds(b->getWaypoints(), {1, 2}, kLegs, kOpeningWait);
    const float pass = ends.back() + 0.5f;
    ASSERT_GT(stepsUntil([&] { return level->getChildByTag(11101) != nullptr; }, 3), 0);
    // The first pass uses numbers 1 to 13, so 11114 opens the second one, and the time between
    // 11101 and 11114 is one whole pass.
    const int took = stepsUntil([&] { return level->getChildByTag(11114) != nullptr; }, int(pass * 60) + 60);
    ASSERT_GT(took, 0);
    EXPECT_NEAR(took / 60.0f, pass, 2.5f / 60);
    EXPECT_NE(level->getChildByTag(11115), nullptr);
    // The drill comes 7 s into the chain. It is the 26th minion, with tag 11326.
    runSeconds(8);
    EXPECT_NE(level->getChildByTag(kDrillBase + 26), nullptr) << "the second drill";
}

// The death animation's length decides when the mill is removed, and so which waves still come.
struct DyingCase {
    const char* name;
    float deathSeconds;
    bool laterPairsCome; // the pairs due 0.5 s and 1.0 s after the chain started
};

TEST_F(KillMillTest, ADyingMillLaunchesTheWavesDueBeforeItIsRemoved)
{
    const DyingCase cases[] = {
        {"removed at the 2 s delay", 10.0f, true},
        {"death animation over at once", 0.1f, false},
    };
    for (const DyingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const eng::RefPtr<KillMill> b = fighting();
        b->setDeathAnim(animationLasting(c.deathSeconds, "Boss-Explosion-1.png").get());
        ASSERT_GT(stepsUntil([&] { return level->getChildByTag(11101) != nullptr; }, 3), 0);
        // The mill dies 0.2 s into the chain, after the first pair and before the second.
        runSteps(12);
        b->changeState(kStateDead);
        // Now 1.4 s into the chain, past both later pairs. With the 10 s animation the mill stays
        // until about 2.2 s and launches them; with the 0.1 s one it is gone by about 0.3 s,
        // before the pair due at 0.5 s.
        runSeconds(1.2f);
        EXPECT_EQ(level->getChildByTag(11103) != nullptr, c.laterPairsCome);
        EXPECT_EQ(level->getChildByTag(11106) != nullptr, c.laterPairsCome);
        EXPECT_FALSE(level->allCleared()) << "the gliders hold the level open";
        // Reaches 3.4 s, past the wave due at 3 s, so the absence of 11107 means that wave was
        // dropped.
        runSeconds(2);
        EXPECT_FALSE(inLevel(b.get())) << "removed";
        EXPECT_EQ(level->getChildByTag(11107), nullptr) << "the chain ended with the removal";
    }
}

} // namespace
