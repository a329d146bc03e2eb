// The two armoured turrets: a straight crossing broken every 3.5 s by a
// volley (stop, turn 45 degrees, open, four shots in a cross, open 1 s,
// close), shots refused while closed, and the two ways an open hit counts.
#include "ShooterWorld.h"

#include "enemies/FourWay.h"
#include "enemies/Gear.h"

#include <cmath>
#include <map>

namespace {

// Compile-time facts about one turret, which the typed tests read as K::name so that one test body
// serves both kinds. The numbers must agree with each other: 100 health at 30 a hit goes 70, 40,
// 10, and the fourth open hit kills.
struct FourWayKind {
    using Cls = FourWay;
    static constexpr const char* picture = "FourWay-Travel-1.png";
    static constexpr const char* hitPicture = "FourWay-Hit-1.png";
    static constexpr int tagBase = 11400;
    static constexpr int shotTag = 11410;
    static constexpr float shotSpeed = 6.0f;
    static constexpr const char* fireSound = "SFX_FOURWAY_WEAPON_A";
    // How far a shot starts from the turret's centre: for the diagonal cross 10 along both axes,
    // about 14.1 in a straight line, for the upright one 14 along a single axis.
    static constexpr float diagonal = 10;
    static constexpr float upright = 14;
    static constexpr int health = 100;
    static constexpr int healthPerOpenHit = 30;
    static constexpr int openHitsToKill = 4;
    static constexpr bool nearStartAtBottomAndLeft = true; // 10 points out, not half the box more
    static constexpr bool closedHitShowsTravelPicture = true;
    static constexpr float disarmSeconds = 0.3f; // the lengths of its animations
    static constexpr float armSeconds = 0.3f;
};

// The same set of facts for the other turret; a member added to one kind must be added here too,
// or the typed tests stop compiling. Eight open hits take 120 down to exactly 0, which still
// leaves it alive, so the ninth kills.
struct GearKind {
    using Cls = Gear;
    static constexpr const char* picture = "Gear-Travel-1.png";
    static constexpr const char* hitPicture = "Gear-Hit-1.png";
    static constexpr int tagBase = 12200;
    static constexpr int shotTag = 12210;
    static constexpr float shotSpeed = 4.0f;
    static constexpr const char* fireSound = "SFX_GEAR_WEAPON_A";
    static constexpr float diagonal = 22;
    static constexpr float upright = 32;
    static constexpr int health = 120;
    static constexpr int healthPerOpenHit = 15;
    static constexpr int openHitsToKill = 9;
    static constexpr bool nearStartAtBottomAndLeft = false;
    static constexpr bool closedHitShowsTravelPicture = false;
    static constexpr float disarmSeconds = 0.45f;
    static constexpr float armSeconds = 0.45f;
};

constexpr int kVolleyFrames = 210; // 3.5 s

// Fixture for one kind of turret. The typed test bodies derive from it through a template
// parameter, so they must reach inherited helpers through this->.
template <class K> class TurretTest : public ShooterWorld {
  protected:
    using Turret = typename K::Cls;

    eng::RefPtr<Turret> turret(int positionTag = 3, int offsetTag = 50)
    {
        return this->template release<Turret>(K::picture, K::tagBase, positionTag, offsetTag);
    }
    // Steps until the turret is open (its first volley has fired).
    int stepsUntilOpen(const Turret* t, int limit = 60 * 5)
    {
        // The first volley is due near step 288 for FourWay and 297 for Gear, so the default limit
        // of 300 leaves little slack. It gives -1 when the limit runs out, hence the callers'
        // check for a result above 0.
        return stepsUntil([t] { return t->isVulnerable(); }, limit);
    }
};

using TurretKinds = ::testing::Types<FourWayKind, GearKind>;
TYPED_TEST_SUITE(TurretTest, TurretKinds);

TYPED_TEST(TurretTest, StartsOnItsEdgeAndHeadsBeyondTheFarEdgeWithoutTurning)
{
    using K = TypeParam;
    const eng::Size w = this->screen;
    for (int positionTag = 1; positionTag <= 4; ++positionTag) {
        SCOPED_TRACE(positionTag);
        const auto t = this->turret(positionTag, 25);
        ASSERT_TRUE(t);
        const eng::Size box = t->boundingBox().size;
        // Only the bottom and left starts differ between the kinds. With a box 40 high, a turret
        // at the bottom starts at y -10 if the flag is set and at -30 if not.
        const float bottomOut = K::nearStartAtBottomAndLeft ? 10 : box.height / 2 + 10;
        const float leftOut = K::nearStartAtBottomAndLeft ? 10 : box.width / 2 + 10;
        // Start and destination for each position tag: 1 crosses down from the top, 2 up, 3 to the
        // right, 4 to the left. The offset tag 25 places the path at a quarter of the other axis.
        const std::map<int, std::pair<eng::Vec2, eng::Vec2>> expected = {
            {1, {{0.25f * w.width, w.height + box.height / 2 + 10}, {0.25f * w.width, -box.height / 2 - 30}}},
            {2, {{0.25f * w.width, -bottomOut}, {0.25f * w.width, w.height + box.height / 2 + 30}}},
            {3, {{-leftOut, 0.25f * w.height}, {w.width + box.width / 2 + 30, 0.25f * w.height}}},
            {4, {{w.width + box.width / 2 + 10, 0.25f * w.height}, {-box.width / 2 - 30, 0.25f * w.height}}},
        };
        EXPECT_POINT_NEAR(t->getPosition(), expected.at(positionTag).first);
        EXPECT_POINT_NEAR(t->getDestination(), expected.at(positionTag).second);
        EXPECT_FLOAT_EQ(t->getRotation(), 0);
        EXPECT_EQ(t->getCharacterState(), kStateSpawning);
        EXPECT_FALSE(t->isVulnerable());
        t->removeFromParent();
    }
}

TYPED_TEST(TurretTest, VolleysAlternateDiagonalAndUprightCrossesEvery3Point5Seconds)
{
    using K = TypeParam;
    const auto t = this->turret(3, 50);
    // Holds the position before any step at index 0, so positions[f] is where the turret stood
    // after step f, in the same numbering as volleyFrames.
    std::vector<eng::Vec2> positions{t->getPosition()};
    std::vector<int> volleyFrames;
    eng::RefPtr<EnemyWeapon> down; // the upright volley's third shot
    for (int frame = 1; frame <= 3 * kVolleyFrames && volleyFrames.size() < 2; ++frame) {
        const int before = this->playCount(K::fireSound);
        this->runSteps(1);
        positions.push_back(t->getPosition());
        if (this->playCount(K::fireSound) > before) volleyFrames.push_back(frame);
        if (this->playCount(K::fireSound) > before) {
            const std::vector<EnemyWeapon*> shots = this->shots(K::shotTag);
            ASSERT_GE(shots.size(), 4u);
            // Each volley adds a turn of 45 degrees, so the first is fired at 45 and the second at
            // 90, where the cross stands upright.
            const bool diagonal = volleyFrames.size() == 1;
            EXPECT_FLOAT_EQ(t->getRotation(), diagonal ? 45 : 90);
            EXPECT_TRUE(t->isVulnerable()) << "open while it fires";
            const eng::Vec2 c = t->getPosition();
            const float d = K::diagonal;
            const float e = K::upright;
            // Both lists run clockwise, from the upper right and from the top, to match the order
            // of launch; the expected rotation therefore grows by 90 with each shot.
            const eng::Vec2 diagonalAt[] = {
                {c.x + d, c.y + d}, {c.x + d, c.y - d}, {c.x - d, c.y - d}, {c.x - d, c.y + d}};
            const eng::Vec2 uprightAt[] = {{c.x, c.y + e}, {c.x + e, c.y}, {c.x, c.y - e}, {c.x - e, c.y}};
            // The level holds the newest shots last; this volley is the last four.
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(i);
                EnemyWeapon* s = shots[shots.size() - 4 + std::size_t(i)];
                EXPECT_POINT_NEAR(s->getPosition(), diagonal ? diagonalAt[i] : uprightAt[i]);
                EXPECT_FLOAT_EQ(s->getRotation(), (diagonal ? 45.0f : 0.0f) + 90.0f * float(i));
                EXPECT_FLOAT_EQ(s->getFireSpeed(), K::shotSpeed);
                EXPECT_EQ(s->getZOrder(), 20);
            }
            // Second from the end is index 2 of the four, the one heading down. The reference
            // keeps it alive for the flight check after the loop.
            if (!diagonal) down = eng::RefPtr(shots[shots.size() - 2]);
        }
    }
    ASSERT_EQ(volleyFrames.size(), 2u);
    // The timer keeps its 210 frame rhythm through the halt, so the time spent turning and opening
    // does not add to the gap.
    EXPECT_NEAR(volleyFrames[1] - volleyFrames[0], kVolleyFrames, 1);
    // The volley comes a second plus the opening animation after the tick: 210 + 78 = 288 for
    // FourWay, 210 + 87 = 297 for Gear.
    EXPECT_NEAR(volleyFrames[0], kVolleyFrames + (1.0 + K::disarmSeconds) * 60, 2);

    // Each volley halts it from the timer's tick until it has closed again.
    const int halt = volleyFrames[0] - int(std::lround((1.0 + K::disarmSeconds) * 60)) + 2;
    // Two frames are trimmed from each end of the halt. For a FourWay volley at 288 the still
    // stretch checked is 212 to 364. Rounding matters because 0.45f is slightly under 0.45, and
    // plain truncation would turn 87 frames into 86.
    const int resume = volleyFrames[0] + int(std::lround((1.0 + K::armSeconds) * 60)) - 2;
    for (int f = halt; f <= resume; ++f) {
        SCOPED_TRACE(f);
        EXPECT_POINT_NEAR(positions[std::size_t(f)], positions[std::size_t(halt)]);
    }
    // Thirty frames on is 394 or 412, still before the next tick near 420 halts it again, and
    // within the recorded positions.
    EXPECT_GT(positions[std::size_t(resume + 30)].x, positions[std::size_t(resume)].x) << "travels on";
    EXPECT_NEAR(positions[60].x - positions[30].x, 10, 0.5) << "20 points a second";

    // It flies straight down (its first step only starts it).
    ASSERT_TRUE(down);
    const eng::Vec2 from = down->getPosition();
    this->runSteps(4);
    EXPECT_NEAR(down->getPosition().x, from.x, 1e-3);
    EXPECT_NEAR(down->getPosition().y, from.y - 3 * K::shotSpeed, 1e-3);
}

TYPED_TEST(TurretTest, ANeverHitTurretKeepsFiringUntilItIsRemovedBeyondTheFarEdge)
{
    using K = TypeParam;
    const auto t = this->turret(4, 50);
    const int steps = this->stepsUntil([&] { return !this->inLevel(t.get()); }, 60 * 120);
    ASSERT_GT(steps, 0);
    const int volleys = this->playCount(K::fireSound);
    // Integer division gives the timer periods completed: removal at step 2000 gives 9, so 8 or 9
    // volleys pass. One fewer is allowed because a volley follows its tick by more than a second.
    EXPECT_GE(volleys, steps / kVolleyFrames - 1);
    EXPECT_LE(volleys, steps / kVolleyFrames);
    EXPECT_EQ(this->score(), 0);
    EXPECT_TRUE(this->powerUps().empty());
    this->runSeconds(4);
    EXPECT_EQ(this->playCount(K::fireSound), volleys) << "its timer ended with it";
}

TYPED_TEST(TurretTest, AShotHittingItClosedIsUsedUpAndRefused)
{
    using K = TypeParam;
    const auto t = this->turret();
    // In the wait before the first volley: stopped, closed, no animation running.
    this->runSteps(1 + kVolleyFrames + 6);
    // 217 steps have run, just past the tick near 210 and well short of the volley, so these
    // checks confirm the moment before the shot is sent.
    ASSERT_FALSE(t->isVulnerable());
    ASSERT_FLOAT_EQ(t->getRotation(), 0);
    // Put on by hand so that the refused hit has something to change: FourWay goes back to its
    // travel picture, while Gear keeps the one it shows.
    t->setDisplayFrame(this->frame(K::hitPicture));
    const auto shot = this->hit(t.get());
    EXPECT_FALSE(this->inLevel(shot.get()));
    EXPECT_EQ(this->playCount("SFX_WEAPON_DENIED"), 1);
    EXPECT_EQ(this->playCount("SFX_ENEMY_DAMAGE"), 0);
    EXPECT_EQ(t->getCharacterHealth(), K::health);
    EXPECT_EQ(t->getDisplayFrame(), this->frame(K::closedHitShowsTravelPicture ? K::picture : K::hitPicture));
}

TYPED_TEST(TurretTest, OpenHitsDestroyIt)
{
    using K = TypeParam;
    GameManager::sharedGameManager()->setShuttleFuel(10);
    GameManager::sharedGameManager()->setAutofire(true);
    const auto t = this->turret();
    ASSERT_GT(this->stepsUntilOpen(t.get()), 0);
    // Stops one hit short of the kill, so the health formula is checked only while the turret
    // lives: down to 10 for FourWay and to 0 for Gear.
    for (int i = 1; i < K::openHitsToKill; ++i) {
        this->hit(t.get());
        EXPECT_EQ(t->getCharacterHealth(), K::health - i * K::healthPerOpenHit);
        EXPECT_EQ(t->getCharacterState(), kStateTakingDamage);
    }
    // A closed turret refuses shots, so the killing hit below counts only if the turret is still
    // open here.
    ASSERT_TRUE(t->isVulnerable()) << "all of them within the open second";
    const eng::Vec2 diedAt = t->getPosition();
    this->hit(t.get());
    EXPECT_EQ(t->getCharacterState(), kStateDead);
    EXPECT_EQ(this->playCount("SFX_EXPLOSION_1"), 1);
    EXPECT_EQ(this->score(), 300);
    ASSERT_EQ(this->pointsPictures().size(), 1u);
    const std::vector<eng::Node*> drops = this->powerUps();
    ASSERT_EQ(drops.size(), 1u) << "low fuel and autofire on: fuel or 1UP";
    EXPECT_POINT_NEAR(drops[0]->getPosition(), diedAt);
    this->runSeconds(2.1);
    EXPECT_FALSE(this->inLevel(t.get()));
    // The single sound is the volley it fired on opening.
    EXPECT_EQ(this->playCount(K::fireSound), 1);
}

TYPED_TEST(TurretTest, DestroyedInTheWaitBeforeAVolleyItFiresNoMore)
{
    using K = TypeParam;
    const auto t = this->turret();
    this->runSteps(1 + kVolleyFrames + 12);
    ASSERT_FALSE(t->isVulnerable());
    // The state is set directly because a shot would be refused while it is closed.
    t->changeState(kStateDead);
    // Runs to step 523, past the pending volley (288 or 297) and the one a surviving timer would
    // bring (about 498 or 507).
    this->runSeconds(5);
    EXPECT_EQ(this->playCount(K::fireSound), 0);
    EXPECT_TRUE(this->shots(K::shotTag).empty());
    EXPECT_FALSE(this->inLevel(t.get()));
}

// Fixes the kind to Gear, so its tests can be plain TEST_F and call the helpers without this->.
class GearTest : public TurretTest<GearKind> {};

TEST_F(GearTest, AnOpenHitAtFifteenLeavesZeroAndTheNextOneKills)
{
    const auto t = turret();
    ASSERT_GT(stepsUntilOpen(t.get()), 0);
    // Stands in for seven hits, as 120 - 7 * 15 = 15. The next hit lands exactly on 0, the edge
    // between surviving and dying.
    t->setCharacterHealth(15);
    hit(t.get());
    EXPECT_EQ(t->getCharacterHealth(), 0);
    EXPECT_EQ(t->getCharacterState(), kStateTakingDamage);
    EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), 1) << "one step per hit";
    hit(t.get());
    EXPECT_EQ(t->getCharacterState(), kStateDead);
    EXPECT_EQ(t->getCharacterHealth(), 0) << "death takes no damage step";
}

} // namespace
