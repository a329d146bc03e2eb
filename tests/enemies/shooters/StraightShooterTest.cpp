// The two straight shooters: a crossing at 30 points a second, a pair of
// shots straight ahead every 2 s (the second 0.25 s or 1.5 s after the
// first), and the common five-hit death.
#include "ShooterWorld.h"

#include "enemies/Bones.h"
#include "enemies/Brainchild.h"
#include "player/PowerUp1UP.h"
#include "player/PowerUpFuel.h"

#include <map>

namespace {

struct BrainchildKind {
    using Cls = Brainchild;
    static constexpr const char* picture = "Brainchild-Travel-1.png";
    static constexpr int tagBase = 11700;
    static constexpr int shotTag = 11710;
    static constexpr float shotSpeed = 6.0f;
    static constexpr const char* fireSound = "SFX_MASTERMIND_WEAPON_A";
    static constexpr float ahead = 7;
    static constexpr int secondShotFrames = 15;
};

struct BonesKind {
    using Cls = Bones;
    static constexpr const char* picture = "Bones-Travel-1.png";
    static constexpr int tagBase = 12400;
    static constexpr int shotTag = 12410;
    static constexpr float shotSpeed = 3.0f;
    static constexpr const char* fireSound = "SFX_BONES_WEAPON_A";
    static constexpr float ahead = 19;
    static constexpr int secondShotFrames = 90;
};

constexpr int kPairFrames = 120; // 2.0 s

template <class K> class StraightShooterTest : public ShooterWorld {
  protected:
    using Shooter = typename K::Cls;
    eng::RefPtr<Shooter> shooter(int positionTag, int offsetTag = 50)
    {
        return this->template release<Shooter>(K::picture, K::tagBase, positionTag, offsetTag);
    }
};

using StraightShooterKinds = ::testing::Types<BrainchildKind, BonesKind>;
TYPED_TEST_SUITE(StraightShooterTest, StraightShooterKinds);

TYPED_TEST(StraightShooterTest, StartsOnItsEdgeTurnedToFaceItsWayAcross)
{
    const eng::Size w = this->screen;
    for (int positionTag = 1; positionTag <= 4; ++positionTag) {
        SCOPED_TRACE(positionTag);
        const auto s = this->shooter(positionTag, 75);
        ASSERT_TRUE(s);
        const eng::Size box = s->boundingBox().size;
        struct Expected {
            eng::Vec2 start;
            eng::Vec2 destination;
            float rotation;
        };
        const std::map<int, Expected> expected = {
            {1, {{0.75f * w.width, w.height + box.height / 2 + 10}, {0.75f * w.width, -box.height / 2 - 30}, 0}},
            {2, {{0.75f * w.width, -10}, {0.75f * w.width, w.height + box.height / 2 + 30}, 180}},
            {3, {{-10, 0.75f * w.height}, {w.width + box.width / 2 + 30, 0.75f * w.height}, 270}},
            {4, {{w.width + box.width / 2 + 10, 0.75f * w.height}, {-box.width / 2 - 30, 0.75f * w.height}, 90}},
        };
        EXPECT_POINT_NEAR(s->getPosition(), expected.at(positionTag).start);
        EXPECT_POINT_NEAR(s->getDestination(), expected.at(positionTag).destination);
        EXPECT_FLOAT_EQ(s->getRotation(), expected.at(positionTag).rotation);
        s->removeFromParent();
    }
}

TYPED_TEST(StraightShooterTest, FiresItsPairsStraightAheadFromInFrontOfItsCentre)
{
    using K = TypeParam;
    struct Case {
        int positionTag;
        eng::Vec2 direction; // of travel, and of the shots
    };
    const Case cases[] = {{1, {0, -1}}, {3, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positionTag);
        this->audio().clear();
        const auto s = this->shooter(c.positionTag);
        const eng::Vec2 start = s->getPosition();
        std::vector<int> shotFrames;
        eng::RefPtr<EnemyWeapon> firstShot;
        eng::Vec2 firstLaunch;
        const int frames = 2 * kPairFrames + K::secondShotFrames + 5;
        for (int frame = 1; frame <= frames; ++frame) {
            const int before = this->playCount(K::fireSound);
            // Timers run before the move in a step: the shot leaves from where it stood.
            const eng::Vec2 at = s->getPosition();
            this->runSteps(1);
            // Four steps after its launch the first shot has flown three (its first step only starts it).
            if (!shotFrames.empty() && frame == shotFrames[0] + 4) {
                const float flown = K::shotSpeed * 3;
                EXPECT_POINT_NEAR(firstShot->getPosition(), (eng::Vec2{firstLaunch.x + c.direction.x * flown,
                                                                       firstLaunch.y + c.direction.y * flown}));
            }
            if (this->playCount(K::fireSound) == before) continue;
            shotFrames.push_back(frame);
            const std::vector<EnemyWeapon*> shots = this->shots(K::shotTag);
            ASSERT_FALSE(shots.empty());
            EnemyWeapon* shot = shots.back();
            EXPECT_POINT_NEAR(shot->getPosition(),
                              (eng::Vec2{at.x + c.direction.x * K::ahead, at.y + c.direction.y * K::ahead}));
            EXPECT_FLOAT_EQ(shot->getRotation(), s->getRotation());
            EXPECT_FLOAT_EQ(shot->getFireSpeed(), K::shotSpeed);
            if (shotFrames.size() == 1) {
                firstShot = eng::RefPtr(shot);
                firstLaunch = shot->getPosition();
            }
        }
        ASSERT_EQ(shotFrames.size(), 4u);
        EXPECT_NEAR(shotFrames[0], kPairFrames, 1);
        EXPECT_EQ(shotFrames[1] - shotFrames[0], K::secondShotFrames);
        EXPECT_NEAR(shotFrames[2] - shotFrames[0], kPairFrames, 1);
        const eng::Vec2 moved = s->getPosition() - start;
        EXPECT_NEAR(moved.x * c.direction.x + moved.y * c.direction.y, 30.0 * (frames - 1) / 60, 1)
            << "30 points a second";

        s->removeFromParent();
        for (EnemyWeapon* w : this->shots(K::shotTag))
            w->removeFromParent();
    }
}

TYPED_TEST(StraightShooterTest, DiesOnTheFifthHitAndADeadShooterFiresNoMore)
{
    using K = TypeParam;
    GameManager::sharedGameManager()->setShuttleFuel(10);
    // From the top, so that it stays on a whole-number column: the pixel test
    // misses some shots whose x has a fraction.
    const auto s = this->shooter(1);
    // A death animation that outlasts the gap to the second shot, so that only
    // the cancelled timers keep the dead shooter from firing it.
    s->setDeathAnim(this->animationLasting(3.0f, K::picture).get());
    // Right after the first shot of a pair: the second is still to come.
    ASSERT_GT(this->stepsUntilPlayed(K::fireSound, 1, kPairFrames + 5), 0);
    const int expectedHealth[] = {90, 60, 30, 0};
    for (int health : expectedHealth) {
        this->hit(s.get());
        EXPECT_EQ(s->getCharacterHealth(), health);
    }
    ASSERT_NE(s->getCharacterState(), kStateDead);
    this->hit(s.get());
    EXPECT_EQ(s->getCharacterState(), kStateDead);
    EXPECT_EQ(this->playCount("SFX_ENEMY_DAMAGE"), 9);
    EXPECT_EQ(this->score(), 500);
    EXPECT_EQ(this->pointsPictures().size(), 1u);
    const std::vector<eng::Node*> drops = this->powerUps();
    ASSERT_EQ(drops.size(), 1u) << "low fuel: an ordinary kill drops fuel";
    this->runSeconds(3);
    EXPECT_EQ(this->playCount(K::fireSound), 1) << "no second shot, no further pair";
    EXPECT_FALSE(this->inLevel(s.get()));
}

} // namespace
