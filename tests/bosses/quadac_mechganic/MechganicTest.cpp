// The boss of area 4: its two arms that follow the body, swing and spin,
// the shot each arm fires along itself, and its loop.
#include "EntryBossWorld.h"

#include "bosses/Mechganic.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

constexpr int kMechganicType = 26;
constexpr int kMechganicTag = 10400;

class MechganicTest : public EntryBossWorld {
  protected:
    eng::RefPtr<Mechganic> mechganic() { return fromEntry<Mechganic>(kMechganicType, kMechganicTag); }
    eng::RefPtr<Mechganic> fighting() { return fightingFromEntry<Mechganic>(kMechganicType, kMechganicTag); }
    // The arms are looked up by tag in the level on each call, so the result is null once an arm
    // is no longer a child of the level.
    eng::Node* leftArm() const { return part(Mechganic::kLeftArmTag); }
    eng::Node* rightArm() const { return part(Mechganic::kRightArmTag); }

    // Each step hangs the arms on the body as the step finds it; the body's
    // actions run after the step.
    void expectArmsFollow(const Mechganic& b)
    {
        // The position has to be read before the step. Read afterwards, it could already include
        // the body's move, which the arms only catch up with on the next step.
        const eng::Vec2 at = b.getPosition();
        const eng::Size box = b.boundingBox().size;
        runSteps(1);
        // The shoulders are measured from the lower left corner of the body's box: 11 and 66
        // points across, and 32 points up for both.
        EXPECT_EQ(leftArm()->getPosition(), (eng::Vec2{at.x - box.width / 2 + 11, at.y - box.height / 2 + 32}));
        EXPECT_EQ(rightArm()->getPosition(), (eng::Vec2{at.x - box.width / 2 + 66, at.y - box.height / 2 + 32}));
    }
};

TEST_F(MechganicTest, TheArmsFollowTheBodyFromCreationAndHideAtDeath)
{
    const eng::RefPtr<Mechganic> b = mechganic();
    ASSERT_TRUE(b);
    ASSERT_NE(leftArm(), nullptr);
    ASSERT_NE(rightArm(), nullptr);
    for (eng::Node* a : {leftArm(), rightArm()}) {
        EXPECT_EQ(a->getZOrder(), 100);
        EXPECT_EQ(a->getAnchorPoint(), (eng::Vec2{0.5f, 0.88f}));
        EXPECT_FLOAT_EQ(a->getRotation(), 0);
        EXPECT_EQ(dynamic_cast<GameCharacter*>(a), nullptr) << "plain pictures, not in play";
    }
    // The arms are checked three times: while the body is hidden and placed by hand, later in the
    // hidden time, and again after activation.
    b->setPosition({150, 120});
    expectArmsFollow(*b);
    runSteps(kHiddenSteps + 30);
    expectArmsFollow(*b);
    runSteps(kActivateSteps + 200);
    expectArmsFollow(*b);

    // A death animation of known length keeps the body in the level for the checks right after the
    // hit, and the three seconds further down are sure to outlast its 1.5.
    b->setDeathAnim(animationLasting(1.5f, "Boss-Explosion-1.png").get());
    // A hit takes 2 points of life, so a single strike now kills.
    setBossLife(2);
    ASSERT_TRUE(strike(b.get()));
    ASSERT_EQ(b->getCharacterState(), kStateDead);
    EXPECT_FALSE(leftArm()->isVisible());
    EXPECT_FALSE(rightArm()->isVisible());
    EXPECT_TRUE(inLevel(b.get()));
    EXPECT_TRUE(b->isVisible()) << "the body plays its death animation";
    runSeconds(3);
    EXPECT_FALSE(inLevel(b.get()));
    EXPECT_NE(leftArm(), nullptr) << "the arms stay in the level, hidden";
}

TEST_F(MechganicTest, EachArmFiresAlongItselfFromBelowItsShoulder)
{
    const eng::RefPtr<Mechganic> b = mechganic();
    b->setPosition({200, 150});
    // Two different angles are used, so a shot that took its rotation from the wrong arm would be
    // noticed.
    leftArm()->setRotation(30);
    rightArm()->setRotation(-60);
    b->startWeaponAB();
    // 0.15 s is 9 steps, so after 8 there must be no shot yet.
    runSteps(8);
    EXPECT_TRUE(tagged(10410, 10420).empty()) << "the first pair comes 0.15 s after the start";
    runSteps(1);
    const std::vector<EnemyWeapon*> a = shots(10410);
    const std::vector<EnemyWeapon*> c = shots(10420);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(c.size(), 1u);
    const eng::RefPtr<EnemyWeapon> shotA(a[0]);
    const eng::RefPtr<EnemyWeapon> shotB(c[0]);
    // From the body at (200, 150), the left shot starts 29 points to the left, the right one 28 to
    // the right, and both 2 points lower.
    EXPECT_EQ(shotA->getPosition(), (eng::Vec2{171, 148}));
    EXPECT_EQ(shotB->getPosition(), (eng::Vec2{228, 148}));
    EXPECT_FLOAT_EQ(shotA->getRotation(), 30);
    EXPECT_FLOAT_EQ(shotB->getRotation(), -60);
    for (EnemyWeapon* shot : {shotA.get(), shotB.get()}) {
        EXPECT_EQ(shot->getAnchorPoint(), (eng::Vec2{0.5f, 1}));
        EXPECT_EQ(shot->getZOrder(), 20);
        EXPECT_FLOAT_EQ(shot->getFireSpeed(), 6);
    }
    // The timer is stopped before the next step so that only the first pair is counted: two shots,
    // two sounds.
    b->stopWeaponAB();
    runSteps(1);
    EXPECT_EQ(playCount("SFX_INSECTIDROID_WEAPON_A"), 2);
    // Heading = rotation + 90: rotation 30 flies down and to the left.
    struct Flight {
        EnemyWeapon* shot;
        float heading;
    };
    // The right arm's rotation of -60 gives heading 30, so that shot flies right and down.
    for (const Flight& f : {Flight{shotA.get(), 120}, Flight{shotB.get(), 30}}) {
        EXPECT_EQ(f.shot->getDamagePower(), 15);
        const eng::Vec2 at = f.shot->getPosition();
        runSteps(2);
        const float h = f.heading * float(M_PI) / 180;
        // Two steps at 6 points make 12 points of travel. For heading 120 that is -6 across and
        // about -10.4 up; the sine is negated because rotation runs clockwise while y points up.
        EXPECT_NEAR(f.shot->getPosition().x - at.x, 2 * 6 * std::cos(h), 1e-3);
        EXPECT_NEAR(f.shot->getPosition().y - at.y, -2 * 6 * std::sin(h), 1e-3);
    }
    b->changeState(kStateDead);
    // Shots from the living boss are cleared away first, so that a shot found afterwards could
    // only come from the dead one.
    for (eng::Node* shot : tagged(10410, 10420))
        shot->removeFromParent();
    b->startWeaponAB();
    runSeconds(1);
    EXPECT_TRUE(tagged(10410, 10420).empty()) << "a dead boss fires no more";
}

TEST_F(MechganicTest, TheHalfHalfSwingSoundsAtAboutZeroHalfAndTwoSeconds)
{
    const eng::RefPtr<Mechganic> b = mechganic();
    // The swing is called directly, without the attack loop, so step 1 is the first step of the
    // swing itself.
    b->weaponABHalfHalf();
    const char* keys[] = {"SFX_MECHGANIC_ARM_025", "SFX_MECHGANIC_ARM_125", "SFX_MECHGANIC_ARM_1"};
    // Each entry stays -1 until its sound is first heard and then keeps that step. The count is
    // checked on every step, so a sound that repeats fails as well.
    std::vector<int> heardAt(3, -1);
    for (int step = 1; step <= 4 * 60; ++step) {
        runSteps(1);
        for (std::size_t k = 0; k < 3; ++k) {
            const int n = playCount(keys[k]);
            EXPECT_LE(n, 1) << keys[k] << " plays once";
            if (n == 1 && heardAt[k] < 0) heardAt[k] = step;
        }
    }
    EXPECT_EQ(heardAt[0], 1) << "on the next frame";
    // The spans listed below give these times: 0.25 + 0.25 = 0.5 s is step 30, and another 1.25 +
    // 0.25 brings it to 2 s, or step 120.
    EXPECT_NEAR(heardAt[1], 30, 1);
    EXPECT_NEAR(heardAt[2], 120, 1);
    // 0.25 + 0.25 + 1.25 + 0.25 + 1 s later the arms hang as they began.
    EXPECT_NEAR(leftArm()->getRotation(), 0, 1e-3);
    EXPECT_NEAR(rightArm()->getRotation(), 0, 1e-3);
}

// One spin: the method to call, the arm it must turn and the signed angle it must end at.
struct SpinCase {
    const char* name;
    void (Mechganic::*call)();
    int turningTag;
    float degrees; // positive clockwise
};

TEST_F(MechganicTest, EachFullSpinTurnsOneArmOnceRoundInTwoAndAHalfSeconds)
{
    const SpinCase cases[] = {
        {"A full", &Mechganic::weaponAFull, Mechganic::kLeftArmTag, 360},
        {"A full negative", &Mechganic::weaponAFullNeg, Mechganic::kLeftArmTag, -360},
        {"B full", &Mechganic::weaponBFull, Mechganic::kRightArmTag, -360},
        {"B full negative", &Mechganic::weaponBFullNeg, Mechganic::kRightArmTag, 360},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a new level, because the arms must start at zero and the spin sound is
        // expected to have played just once.
        TearDown();
        SetUp();
        const eng::RefPtr<Mechganic> b = mechganic();
        ((*b).*c.call)();
        EXPECT_EQ(playCount("SFX_MECHGANIC_ARM_25"), 1);
        eng::Node* turning = part(c.turningTag);
        eng::Node* still = c.turningTag == Mechganic::kLeftArmTag ? rightArm() : leftArm();
        // 75 steps are half of the 150 that 2.5 s take. The 80 that follow go 5 past the end, so
        // the arm has come to rest. The final angle is read as 360 or -360, so the rotation must
        // not be wrapped to zero.
        runSteps(75);
        EXPECT_NEAR(turning->getRotation(), c.degrees / 2, 1e-2) << "half way";
        runSteps(80);
        EXPECT_NEAR(turning->getRotation(), c.degrees, 1e-3);
        EXPECT_FLOAT_EQ(still->getRotation(), 0);
    }
}

TEST_F(MechganicTest, EveryHitOnTheBodyHurts)
{
    const eng::RefPtr<Mechganic> b = fighting();
    ASSERT_EQ(b->getCharacterState(), kStateTravelling);
    // The offsets reach 24 points from the centre on all four sides, to show that this body has no
    // part that turns shots away.
    const eng::Vec2 offsets[] = {{0, 0}, {-24, 10}, {24, -10}, {0, 24}, {0, -24}};
    setBossLife(60);
    int expected = 60;
    for (const eng::Vec2 offset : offsets) {
        SCOPED_TRACE(std::to_string(offset.x) + "," + std::to_string(offset.y));
        ASSERT_TRUE(strike(b.get(), offset));
        expected -= 2;
        EXPECT_EQ(bossLife(), expected);
    }
    EXPECT_EQ(playCount("SFX_WEAPON_DENIED"), 0);
    EXPECT_EQ(playCount("SFX_WEAPON_DENIED_FIRE"), 0);
}

// Steps 2 to 4: each pause is the rest of the step before.
constexpr TimedLeg kLegs[] = {
    {4, {2, 3}, 125}, {3.5f, {2, 1}, 125}, {3.5f, {0, 0}, 125}, {0, {0, 4}, 150},
    {0, {4, 4}, 150}, {0, {4, 0}, 150},    {0, {0, 0}, 150},    {0, {1, 2}, 125},
};
// legsSeconds() counts only the pauses before legs, so the rest after the last one is added
// separately to get a full pass.
constexpr float kAfterLastLeg = 0.5f;

TEST_F(MechganicTest, OnePassFliesItsLegsWithThreeBurstsOfAB)
{
    const eng::RefPtr<Mechganic> b = fighting();
    const BossWaypoints grid = b->getWaypoints();
    ASSERT_EQ(b->getPosition(), grid.at({1, 2}));
    std::vector<eng::Vec2> positions;
    std::vector<bool> abOn;
    // The length is rounded to whole steps because it is also used as an index into the trace.
    const int passSteps = int(std::lround((legsSeconds(grid, {1, 2}, kLegs) + kAfterLastLeg) * 60));
    // Into the second pass, so that a loop started twice would show.
    for (int i = 0; i < passSteps + 5 * 60; ++i) {
        runSteps(1);
        positions.push_back(b->getPosition());
        abOn.push_back(b->isScheduled(&Mechganic::weaponAB));
    }
    expectLegsOnTime(positions, grid, {1, 2}, kLegs);
    const std::vector<int> ab = windows(abOn);
    // The five extra seconds cover the 4 s pause that opens the second pass, so its first burst is
    // seen whole and counted as the fourth window.
    ASSERT_EQ(ab.size(), 4u) << "three bursts a pass, then the next pass's first";
    // The first burst of a pass lasts 3 s, which is 180 steps; the other two last 2.5 s, which is
    // 150.
    EXPECT_NEAR(ab[0], 180, 1);
    EXPECT_NEAR(ab[1], 150, 1);
    EXPECT_NEAR(ab[2], 150, 1);
    EXPECT_NEAR(ab[3], 180, 1);
    // Index passSteps - 1 is the position after passSteps steps: the body must be back at the
    // start when the pass ends.
    EXPECT_EQ(positions[std::size_t(passSteps - 1)], grid.at({1, 2}));
}

TEST_F(MechganicTest, StepOneFiresAboutTwentyPairsThatFanOutWithTheSwing)
{
    const eng::RefPtr<Mechganic> b = fighting();
    std::set<const eng::Node*> seen;
    // A shot is recognised by its address. Holding a reference to each one stops a later shot from
    // reusing the address of a removed one, which the set would then skip.
    std::vector<eng::RefPtr<eng::Node>> keep;
    std::vector<float> left, right;
    // Step 1: 0.5 s, the swing and 3 s of AB, 0.5 s.
    for (int i = 0; i < 4 * 60; ++i) {
        runSteps(1);
        for (const int tag : {10410, 10420})
            for (EnemyWeapon* shot : shots(tag))
                if (seen.insert(shot).second) {
                    keep.emplace_back(shot);
                    (tag == 10410 ? left : right).push_back(shot->getRotation());
                }
    }
    // 3 s of fire at one pair every 0.15 s makes 20 pairs, give or take one at the edges of the
    // burst.
    EXPECT_NEAR(double(left.size()), 20, 1);
    EXPECT_EQ(left.size(), right.size());
    const auto [leftLow, leftHigh] = std::minmax_element(left.begin(), left.end());
    const auto [rightLow, rightHigh] = std::minmax_element(right.begin(), right.end());
    // The left arm swings out to -45 and across to +225; the right one mirrors it.
    EXPECT_LT(*leftLow, -20);
    EXPECT_GT(*leftHigh, 150);
    EXPECT_GT(*rightHigh, 20);
    EXPECT_LT(*rightLow, -150);
    // The size check above does not stop the test, so the loop keeps to the shorter list.
    for (std::size_t k = 0; k < std::min(left.size(), right.size()); ++k)
        EXPECT_NEAR(left[k], -right[k], 1e-3) << "pair " << k << " mirrors";
}

TEST_F(MechganicTest, InStepTwoBothArmsTurnClockwiseAndInStepThreeCounterClockwise)
{
    const eng::RefPtr<Mechganic> b = fighting();
    const BossWaypoints grid = b->getWaypoints();
    // Past step 1, then to the start of each spin.
    const struct {
        // The waypoint where a spin takes place, and the direction both arms turn there, positive
        // being clockwise.
        Waypoint at;
        float sign;
    } steps[] = {{{2, 3}, 1}, {{2, 1}, -1}};
    for (const auto& s : steps) {
        int guard = 0;
        // The guard counts only steps on which the boss is still away from the waypoint, and gives
        // up after 3600 of them.
        while (b->getPosition().distance(grid.at(s.at)) > 0.5f && guard++ < 60 * 60)
            runSteps(1);
        ASSERT_LT(guard, 60 * 60);
        runSteps(30 + 75); // the pause, then half the spin
        // Half of a 150-step spin is 180 degrees. The arms turn 2.4 degrees a step on average, so
        // a tolerance of 3 allows for about one step of shift.
        EXPECT_NEAR(leftArm()->getRotation(), s.sign * 180, 3);
        EXPECT_NEAR(rightArm()->getRotation(), s.sign * 180, 3);
        EXPECT_TRUE(b->isScheduled(&Mechganic::weaponAB));
        // The other 75 steps finish the spin, and 15 more lead into the half-second rest, where
        // the timer must be off.
        runSteps(75 + 15);
        EXPECT_FALSE(b->isScheduled(&Mechganic::weaponAB));
        // The next spin is expected to read -180 at its half-way point, counted from zero, so both
        // arms are put back to zero first.
        leftArm()->setRotation(0);
        rightArm()->setRotation(0);
    }
}

} // namespace
