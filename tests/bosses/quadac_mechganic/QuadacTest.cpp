// The boss of area 3: its shine, its four diagonal guns that turn with the
// body, its hurtable centre and its spinning loop.
#include "EntryBossWorld.h"

#include "bosses/Quadac.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

// Steps the level by hand and reads back what the boss leaves in it: positions, rotations, shots
// found by tag and counts of sounds played. Tests take the boss either as it enters, still hidden,
// or once it is travelling its loop. Entry suits the shine and the single timers, where the body
// must hold still. The loop suits the hurt zone, the timed legs and the long spin, whose checks
// compare every step with a timetable at 60 steps a second.
constexpr int kQuadacType = 25;
constexpr int kQuadacTag = 10300;

class QuadacTest : public EntryBossWorld {
  protected:
    eng::RefPtr<Quadac> quadac() { return fromEntry<Quadac>(kQuadacType, kQuadacTag); }
    eng::RefPtr<Quadac> fighting() { return fightingFromEntry<Quadac>(kQuadacType, kQuadacTag); }
    eng::Node* shine() const { return part(Quadac::kShineTag); }
};

TEST_F(QuadacTest, TheShineAppearsOnArrivalFollowsTheBodyAndHidesAtDeath)
{
    const eng::RefPtr<Quadac> b = quadac();
    ASSERT_TRUE(b);
    eng::Node* s = shine();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getZOrder(), 100);
    EXPECT_EQ(s->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(dynamic_cast<GameCharacter*>(s), nullptr) << "a plain picture, not in play";
    EXPECT_FALSE(s->isVisible());
    // Stopping one step short and then taking one more pins the exact step on which the shine
    // appears; a single longer run would also pass if it came early.
    runSteps(kHiddenSteps - 1);
    EXPECT_FALSE(s->isVisible()) << "hidden with the body";
    runSteps(1);
    EXPECT_TRUE(s->isVisible());
    // Each step moves the shine to the body's place as the step finds it;
    // the body's actions run after the step.
    const auto follows = [&](const char* when) {
        const eng::Vec2 at = b->getPosition();
        runSteps(1);
        EXPECT_EQ(s->getPosition(), at) << when;
    };
    for (int i = 0; i < 3; ++i) {
        runSteps(20);
        follows("descending");
    }
    runSteps(kActivateSteps);
    for (int i = 0; i < 5; ++i) {
        runSteps(37);
        follows("in the loop");
    }
    // The death animation outlasts the kill, so the body can be seen in the level with the shine
    // already hidden, and it is over well within the 3 seconds run below.
    b->setDeathAnim(animationLasting(1.5f, "Boss-Explosion-1.png").get());
    // A centre hit takes 2 life, as the zone test shows with 60 going to 58, so this leaves
    // exactly one strike to kill.
    setBossLife(2);
    ASSERT_TRUE(strike(b.get()));
    ASSERT_EQ(b->getCharacterState(), kStateDead);
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(inLevel(b.get())) << "the body still plays its death";
    runSeconds(3);
    EXPECT_FALSE(inLevel(b.get()));
    EXPECT_EQ(shine(), s) << "the shine stays in the level, hidden";
    EXPECT_FALSE(s->isVisible());
}

struct ShotCase {
    int tag;
    // The corner opposite the flight, so the picture starts at the body's centre and reaches
    // outwards: A flies up-right and is anchored at its lower left, (0, 0).
    eng::Vec2 anchor;
    // The signs of the flight along x and y.
    float dx0, dy0;   // with the body unturned
    // A clockwise quarter turn takes (x, y) to (y, -x): A's (1, 1) becomes (1, -1), which is B's
    // unturned direction.
    float dx90, dy90; // with the body at rotation 90
};

// A up-right, B down-right, C down-left, D up-left; a quarter turn of the
// body turns each a quarter turn clockwise.
constexpr ShotCase kShotCases[] = {
    {10310, {0, 0}, 1, 1, 1, -1},
    {10320, {0, 1}, 1, -1, -1, -1},
    {10330, {1, 1}, -1, -1, -1, 1},
    {10340, {1, 0}, -1, 1, 1, 1},
};

struct TimerCase {
    const char* name;
    void (Quadac::*start)();
    int firstTag, secondTag;
    // At 60 steps a second AC fires once a second and BD twice.
    int intervalSteps;
};

TEST_F(QuadacTest, EachTimerFiresItsDiagonalPairFromTheCentreTurnedWithTheBody)
{
    const TimerCase timers[] = {
        {"AC", &Quadac::startWeaponAC, 10310, 10330, 60},
        {"BD", &Quadac::startWeaponBD, 10320, 10340, 30},
    };
    for (const float rotation : {0.0f, 90.0f}) {
        for (const TimerCase& t : timers) {
            SCOPED_TRACE(std::string(t.name) + " at rotation " + std::to_string(int(rotation)));
            // Each of the four combinations needs a fresh world, or shots and sound counts from
            // the one before would upset the exact counts below. Tearing down first and setting up
            // last also leaves a live world for the framework's own final TearDown.
            TearDown();
            SetUp();
            const eng::RefPtr<Quadac> b = quadac();
            b->setPosition({200, 160});
            b->setRotation(rotation);
            ((*b).*t.start)();
            runSteps(t.intervalSteps - 1);
            EXPECT_TRUE(tagged(10310, 10340).empty()) << "one interval after the start, not at it";
            runSteps(1);
            // The tag range spans all four guns, so a total of two also proves that the other pair
            // stayed silent.
            ASSERT_EQ(tagged(10310, 10340).size(), 2u);
            for (const ShotCase& c : kShotCases) {
                if (c.tag != t.firstTag && c.tag != t.secondTag) continue;
                SCOPED_TRACE(c.tag);
                const std::vector<EnemyWeapon*> found = shots(c.tag);
                ASSERT_EQ(found.size(), 1u);
                EnemyWeapon* shot = found[0];
                EXPECT_EQ(shot->getPosition(), (eng::Vec2{200, 160}));
                EXPECT_EQ(shot->getAnchorPoint(), c.anchor);
                EXPECT_FLOAT_EQ(shot->getRotation(), rotation);
                EXPECT_EQ(shot->getZOrder(), 9);
                EXPECT_FLOAT_EQ(shot->getFireSpeed(), 3);
            }
            // The shots start flying on their first step.
            runSteps(1);
            EXPECT_EQ(playCount("SFX_INSECTIDROID_WEAPON_A"), 2) << "one launch sound per shot";
            for (const ShotCase& c : kShotCases) {
                if (c.tag != t.firstTag && c.tag != t.secondTag) continue;
                SCOPED_TRACE(c.tag);
                // The reference keeps the shot valid while further steps run.
                const eng::RefPtr<EnemyWeapon> shot(shots(c.tag)[0]);
                EXPECT_EQ(shot->getDamagePower(), 15);
                const eng::Vec2 at = shot->getPosition();
                runSteps(4);
                const eng::Vec2 moved = shot->getPosition() - at;
                const float sx = rotation == 0 ? c.dx0 : c.dx90;
                const float sy = rotation == 0 ? c.dy0 : c.dy90;
                // Four steps at 3 points a step make 12 points along the diagonal, about 8.49 on
                // each axis.
                const float diagonal = 4 * 3 / std::sqrt(2.0f);
                EXPECT_NEAR(moved.x, sx * diagonal, 1e-3);
                EXPECT_NEAR(moved.y, sy * diagonal, 1e-3);
            }
            b->changeState(kStateDead);
            const std::size_t left = tagged(10310, 10340).size();
            runSeconds(2);
            // At most, not equal: shots already in flight may leave the level during these two
            // seconds, which span two AC intervals or four BD ones.
            EXPECT_LE(tagged(10310, 10340).size(), left) << "a dead boss fires no more";
        }
    }
}

struct ZoneCase {
    const char* name;
    eng::Vec2 offset;
    bool damages;
};

TEST_F(QuadacTest, OnlyTheCentreSquareCanBeHurtAndTheShineBlocksNothing)
{
    const ZoneCase cases[] = {
        {"centre", {0, 0}, true},
        {"inside the square's corner", {-24, 24}, true},
        {"right of the square, high", {34, 28}, false},
        {"right of the square, low", {34, -28}, false},
        {"left of the square", {-32, 28}, false},
    };
    const eng::RefPtr<Quadac> b = fighting();
    ASSERT_EQ(b->getCharacterState(), kStateTravelling);
    ASSERT_TRUE(shine()->isVisible()) << "lying over the body, in the way of every shot below";
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Life is refilled for each case, so the result is 58 or 60 whatever the case before did.
        // The sounds keep adding up, hence the counts taken just before the strike.
        setBossLife(60);
        const int denied = playCount("SFX_WEAPON_DENIED");
        const int damaged = playCount("SFX_ENEMY_DAMAGE");
        EXPECT_TRUE(strike(b.get(), c.offset)) << "denied or not, the shot is used up";
        EXPECT_EQ(bossLife(), c.damages ? 58 : 60);
        EXPECT_EQ(playCount("SFX_WEAPON_DENIED"), denied + (c.damages ? 0 : 1));
        EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), damaged + (c.damages ? 1 : 0));
    }
}

// The seven legs, each after the cues and turns that end the one before.
constexpr TimedLeg kLegs[] = {
    {0, {4, 0}, 50},  {2, {2, 2}, 100}, {0, {4, 4}, 100}, {2, {0, 2}, 100},
    {0, {0, 0}, 100}, {0, {0, 2}, 100}, {0, {2, 2}, 100},
};
// AC stays on for the first 21 of these seconds, which is the second window the pass test expects.
constexpr float kAfterLastLeg = 22; // start AC, 1 s, the 20 s spin, stop AC, 1 s

TEST_F(QuadacTest, OnePassFliesTheSevenLegsAndTurnsTheBodySixTimes)
{
    const eng::RefPtr<Quadac> b = fighting();
    const BossWaypoints grid = b->getWaypoints();
    ASSERT_FLOAT_EQ(b->getRotation(), 0);
    std::vector<eng::Vec2> positions;
    std::vector<float> rotations;
    std::vector<bool> acOn, bdOn;
    // The pass starts and ends at waypoint (2, 2), so its length is the time of the legs from
    // there plus the closing cues, turned into steps.
    const int passSteps = int(std::lround((legsSeconds(grid, {2, 2}, kLegs) + kAfterLastLeg) * 60));
    // State is recorded after each step and judged afterwards, as the legs and the firing windows
    // overlap in time.
    for (int i = 0; i < passSteps + 30; ++i) {
        runSteps(1);
        positions.push_back(b->getPosition());
        rotations.push_back(b->getRotation());
        acOn.push_back(b->isScheduled(&Quadac::weaponAC));
        bdOn.push_back(b->isScheduled(&Quadac::weaponBD));
    }
    expectLegsOnTime(positions, grid, {2, 2}, kLegs);
    // Two seconds of AC after leg 1 and 21 after leg 7; two of BD after leg 3.
    const std::vector<int> ac = windows(acOn);
    const std::vector<int> bd = windows(bdOn);
    ASSERT_GE(ac.size(), 2u);
    ASSERT_EQ(bd.size(), 1u);
    // Windows are measured in steps, so 120 is two seconds, with one step of slack for where the
    // start and stop fall.
    EXPECT_NEAR(ac[0], 120, 1);
    EXPECT_NEAR(ac[1], 21 * 60, 1);
    EXPECT_NEAR(bd[0], 120, 1);
    // 45 + 45 + 2070 degrees: the next pass starts at the same rotation.
    EXPECT_NEAR(rotations[std::size_t(passSteps - 30)], 2160, 1e-2);
    // Thirty steps before the end lies in the middle of the last one-second wait, when the spin is
    // over and the next pass has not yet moved the body.
    EXPECT_EQ(positions[std::size_t(passSteps - 30)], grid.at({2, 2}));
}

TEST_F(QuadacTest, DuringTheLongSpinTheACShotsSprayInATurningCross)
{
    const eng::RefPtr<Quadac> b = fighting();
    std::set<const eng::Node*> seen;
    std::vector<eng::RefPtr<eng::Node>> keep; // so that no address is reused
    std::vector<float> rotationsA;
    for (int i = 0; i < 60 * 60; ++i) {
        runSteps(1);
        std::vector<float> newA, newC;
        for (const int tag : {10310, 10330})
            for (EnemyWeapon* shot : shots(tag))
                if (seen.insert(shot).second) {
                    keep.emplace_back(shot);
                    (tag == 10310 ? newA : newC).push_back(shot->getRotation());
                }
        // On a step without a volley both lists are empty and equal, so this can run every step.
        EXPECT_EQ(newA, newC) << "A and C leave together, at the body's rotation";
        for (const float r : newA) {
            // The spin covers 2070 degrees in 20 seconds, about 1.73 a step, so 2 degrees allows
            // for one step of turning and no more.
            EXPECT_NEAR(r, b->getRotation(), 2.0f) << "fired before this step's turn";
            rotationsA.push_back(r);
        }
    }
    // Two volleys at rotation 0 after leg 1, then one a second for the 21 s of the spin.
    ASSERT_GE(rotationsA.size(), 20u);
    // Angles are folded into one turn and grouped by tens, so 103 falls in group 10; volleys a
    // second apart are roughly 103 degrees apart and spread over many groups.
    std::set<int> angles;
    for (const float r : rotationsA)
        angles.insert(int(std::lround(normalised(r))) / 10);
    EXPECT_GE(angles.size(), 10u) << "the cross turns between volleys";
    // This relies on the rotation counting on past 360 instead of wrapping; a wrapped angle would
    // break the order at each full turn.
    EXPECT_TRUE(std::is_sorted(rotationsA.begin(), rotationsA.end())) << "always clockwise";
}

} // namespace
