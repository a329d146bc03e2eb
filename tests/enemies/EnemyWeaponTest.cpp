// Hostile shots: heading by tag and rotation, damage and launch sound, the
// 10 s lifetime, the no-margin edge rule and the stationary beam.
#include "EnemyWorld.h"

#include "enemies/EnemyShotKinds.h"
#include "enemies/EnemyWeapon.h"
#include "render/Animation.h"

#include <cmath>
#include <vector>

namespace {

// Each test puts hostile shots into a level that runs one frame at a time, then reads back
// position, state, damage and the audio log. Shots come from the static launch call or are
// assembled by hand, and a test keeps its own reference so that a shot already removed from the
// level can still be examined. The first step after launch only turns a spawning shot into a
// travelling one, so step counts are written as one plus the frames of flight. Sound counts run
// over the whole log, which is why a test that launches several shots clears it between them.
class EnemyWeaponTest : public EnemyWorld {
  protected:
    int anySoundCount()
    {
        return int(std::count_if(audio().events().begin(), audio().events().end(),
                                 [](const eng::AudioEvent& e) { return e.kind == eng::AudioEvent::Kind::PlayEffect; }));
    }

    eng::RefPtr<EnemyWeapon> launch(int tag, float rotation, eng::Vec2 at, eng::Animation* beam = nullptr)
    {
        // The raw pointer goes into a counted reference at once, which keeps the shot alive after
        // the level drops it. A refused launch gives an empty reference, so callers assert before
        // use.
        return eng::RefPtr(EnemyWeapon::launch(level.get(), tag, rotation, at, beam));
    }

    eng::Vec2 centre() const { return {screen.width / 2, screen.height / 2}; }
};

struct HeadingCase {
    int tag;
    float rotation;
    eng::Vec2 direction; // unit step on screen, y up
    int damage;
    const char* sound; // null: silent launch
};

constexpr float kDiag = 0.70710678f;
// Rotation 0 points up and 90 points right for tags without an offset, such as 11410. Other tags
// turn that heading: 11710 and 12410 are reversed, so 270 gives right and 90 gives left, while
// 11510 to 11540 each add a different diagonal.
const HeadingCase kHeadings[] = {
    {12210, 0, {0, 1}, 25, nullptr},
    {10110, 180, {0, -1}, 25, "SFX_INSECTIDROID_WEAPON_A"},
    {10120, 0, {0, 1}, 10, "SFX_INSECTIDROID_WEAPON_B"},
    {11410, 90, {1, 0}, 20, nullptr},
    {11510, 0, {kDiag, kDiag}, 20, nullptr},
    {11520, 0, {kDiag, -kDiag}, 20, nullptr},
    {11530, 0, {-kDiag, -kDiag}, 20, nullptr},
    {11540, 0, {-kDiag, kDiag}, 20, nullptr},
    {11710, 270, {1, 0}, 20, nullptr},
    {12010, 0, {0, 1}, 20, nullptr},
    {12410, 90, {-1, 0}, 20, nullptr},
    {10210, 0, {0, -1}, 20, "SFX_MASTERMIND_WEAPON_A"},
    {10320, 0, {kDiag, -kDiag}, 15, "SFX_INSECTIDROID_WEAPON_A"},
    {10420, 0, {0, -1}, 15, "SFX_INSECTIDROID_WEAPON_A"},
    {10510, 0, {-kDiag, kDiag}, 30, "SFX_CRYSTALAZE_WEAPON_A"},
};

TEST_F(EnemyWeaponTest, HeadingDamageAndSoundFollowTheTag)
{
    constexpr int kFlightFrames = 5;
    for (const HeadingCase& c : kHeadings) {
        SCOPED_TRACE(c.tag);
        // The log is emptied for each row, so the counts below belong to this shot alone.
        audio().clear();
        const eng::RefPtr<EnemyWeapon> shot = launch(c.tag, c.rotation, centre());
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->getCharacterState(), kStateSpawning);
        EXPECT_EQ(shot->getDamagePower(), 0) << "damage is fixed when the shot starts to fly";
        runSteps(1);
        EXPECT_EQ(shot->getCharacterState(), kStateTravelling);
        EXPECT_EQ(shot->getPosition(), centre()) << "the first step only starts the flight";
        runSteps(kFlightFrames);
        // Speed is read from the kind table, so the rows state only a direction. For 12210 at 4
        // points a frame, five frames must give (0, 20).
        const float speed = findEnemyShotKind(c.tag)->speed;
        const eng::Vec2 moved = shot->getPosition() - centre();
        EXPECT_NEAR(moved.x, c.direction.x * speed * kFlightFrames, 1e-3);
        EXPECT_NEAR(moved.y, c.direction.y * speed * kFlightFrames, 1e-3);
        EXPECT_EQ(shot->getDamagePower(), c.damage);
        // The total is checked as well as the named sound below: a silent row must add no effect
        // at all, and a sounding row must not add a second one.
        EXPECT_EQ(anySoundCount(), c.sound ? 1 : 0);
        if (c.sound) {
            EXPECT_EQ(playCount(c.sound), 1);
        }
        // Killing the shot takes it out of the level before the next row launches from the same
        // point.
        shot->changeState(kStateDead);
    }
}

TEST_F(EnemyWeaponTest, LaunchPutsTheShotAboveEnemiesWithItsTag)
{
    const eng::RefPtr<EnemyWeapon> shot = launch(11410, 0, centre());
    ASSERT_TRUE(shot);
    EXPECT_TRUE(inLevel(shot.get()));
    EXPECT_EQ(shot->getTag(), 11410);
    // Enemies are added at z-order 10, so 20 draws the shot over them.
    EXPECT_EQ(shot->getZOrder(), 20);
    EXPECT_EQ(shot->getGameObjectTypeValue(), kObjectTypeDefault);
    EXPECT_FLOAT_EQ(shot->getFireSpeed(), 6.0f);
    EXPECT_EQ(shot->getDisplayFrame(), eng::SpriteFrameCache::instance().getSpriteFrameByName("FourWay-WeaponA-1.png"));
    EXPECT_FALSE(EnemyWeapon::launch(level.get(), 11999, 0, centre())) << "no shooter uses a tag outside the table";
}

TEST_F(EnemyWeaponTest, TagOutsideTheTableFliesRightSilentlyWithoutDamage)
{
    // The launch call refuses this tag, so the shot is built by hand to reach the flight code with
    // no table row behind it. Speed has to be set here because no row supplies one.
    const eng::RefPtr<EnemyWeapon> shot = EnemyWeapon::create();
    ASSERT_TRUE(shot);
    shot->setTag(11999);
    shot->changeState(kStateSpawning);
    shot->setRotation(90);
    shot->setFireSpeed(2);
    shot->setPosition(centre());
    level->addChild(shot.get(), 20, 11999);
    runSteps(1 + 3);
    // One step starts the flight and three move it: 3 x 2 points = 6 to the right, the plain
    // heading for rotation 90.
    EXPECT_NEAR(shot->getPosition().x, centre().x + 6, 1e-4);
    EXPECT_NEAR(shot->getPosition().y, centre().y, 1e-4);
    EXPECT_EQ(shot->getDamagePower(), 0);
    EXPECT_EQ(anySoundCount(), 0);
}

TEST_F(EnemyWeaponTest, ShotLaunchedOnOrBeyondAnEdgeDiesAtOnceWithoutItsSound)
{
    // The first four points lie exactly on an edge and the last two 5 and 3 points beyond one, so
    // a coordinate equal to 0 or to the screen size already counts as outside.
    const std::vector<eng::Vec2> edges = {{0, 90},  {screen.width, 90},      {160, 0}, {160, screen.height},
                                          {-5, 90}, {160, screen.height + 3}};
    for (const eng::Vec2 at : edges) {
        // Tag 10110 has a launch sound, which gives the zero count after the loop its meaning: the
        // edge check has to come before the sound.
        const eng::RefPtr<EnemyWeapon> shot = launch(10110, 0, at);
        ASSERT_TRUE(shot);
        runSteps(1);
        EXPECT_FALSE(inLevel(shot.get())) << at.x << ", " << at.y;
        EXPECT_EQ(shot->getCharacterState(), kStateDead);
    }
    EXPECT_EQ(anySoundCount(), 0);
    // The heading here is straight up, so x stays at 0.5 and only the left edge is being tested.
    const eng::RefPtr<EnemyWeapon> inside = launch(10110, 0, {0.5f, 90});
    runSteps(1);
    EXPECT_TRUE(inLevel(inside.get())) << "half a point inside the field still flies";
}

TEST_F(EnemyWeaponTest, ShotReachingAnEdgeInFlightIsRemovedThere)
{
    // 12210 at rotation 0 flies up 4 points a frame from 8 points below the top.
    const eng::RefPtr<EnemyWeapon> shot = launch(12210, 0, {100, screen.height - 8});
    // Two moves of 4 points bring it exactly to the top edge. The edge test runs before the move
    // within a step, so the shot is still in the level now and goes on the next step.
    runSteps(1 + 2);
    EXPECT_TRUE(inLevel(shot.get())) << "at the edge only after this frame's move";
    runSteps(1);
    EXPECT_FALSE(inLevel(shot.get()));
}

TEST_F(EnemyWeaponTest, LifetimeEndsTenSecondsAfterTheFlightStarts)
{
    // A non-beam shot at speed 0 stays on the field for its whole life.
    const eng::RefPtr<EnemyWeapon> shot(EnemyWeapon::launch(level.get(), 11410, 0, centre()));
    ASSERT_TRUE(shot);
    // With its normal 6 points a frame the shot would cross an edge long before ten seconds, and
    // the timer would never be reached.
    shot->setFireSpeed(0);
    runSteps(1);
    // Ten seconds are 600 steps. This stops three short of that, and the five steps further down
    // pass it, leaving a little room for rounding in the summed frame times.
    runSteps(600 - 3);
    EXPECT_TRUE(inLevel(shot.get()));
    runSteps(5);
    EXPECT_FALSE(inLevel(shot.get()));
}

TEST_F(EnemyWeaponTest, BeamStaysPutAndEndsWithItsAnimation)
{
    const eng::RefPtr<eng::SpriteFrame> frame(
        eng::SpriteFrameCache::instance().getSpriteFrameByName("Brainstorm-WeaponA-1.png"));
    ASSERT_TRUE(frame);
    // The same picture three times is enough, as only the length matters: 3 x 0.1 s = 0.3 s, or 18
    // steps.
    const eng::RefPtr<eng::Animation> anim = eng::Animation::createWithSpriteFrames({frame, frame, frame}, 0.1f);
    const eng::RefPtr<EnemyWeapon> beam = launch(11610, 90, centre(), anim.get());
    ASSERT_TRUE(beam);
    runSteps(1);
    EXPECT_FLOAT_EQ(beam->getHeading(), 0.0f) << "the beam ignores its rotation";
    EXPECT_EQ(beam->getDamagePower(), 20);
    // Twelve steps are 0.2 s into the animation, so the beam must still be there. The ten after
    // that bring it to 22, past the 18 the animation lasts.
    runSteps(12);
    EXPECT_TRUE(inLevel(beam.get()));
    EXPECT_EQ(beam->getPosition(), centre());
    runSteps(10);
    EXPECT_FALSE(inLevel(beam.get())) << "0.3 s of animation, far less than the 10 s lifetime";
    EXPECT_EQ(anySoundCount(), 0);
}

TEST_F(EnemyWeaponTest, BeamWithoutAnimationEndsOnItsNextStep)
{
    const eng::RefPtr<EnemyWeapon> beam = launch(11610, 0, centre());
    ASSERT_TRUE(beam);
    // Three steps leave room for the start of the flight and the removal; with no animation there
    // is nothing to wait for.
    runSteps(3);
    EXPECT_FALSE(inLevel(beam.get()));
}

TEST_F(EnemyWeaponTest, DyingTwiceIsHarmless)
{
    const eng::RefPtr<EnemyWeapon> shot = launch(11510, 0, centre());
    ASSERT_TRUE(shot);
    shot->changeState(kStateDead);
    EXPECT_FALSE(inLevel(shot.get()));
    EXPECT_FALSE(shot->isVisible());
    // By now the shot has no parent and only the test's reference keeps it alive, so the second
    // death must not rely on being in the level.
    shot->changeState(kStateDead);
    EXPECT_EQ(shot->getCharacterState(), kStateDead);
    // Stepping on shows that the level runs normally after a child left it outside a step.
    runSteps(2);
}

TEST(EnemyWeaponMaths, DegreesToRadiansInDoublePrecision)
{
    // The two angles are compared with a tolerance of a few float units, while zero has to convert
    // exactly.
    EXPECT_FLOAT_EQ(DegreesToRadians2EnemyWeapon(180), 3.14159265f);
    EXPECT_FLOAT_EQ(DegreesToRadians2EnemyWeapon(-90), -1.57079633f);
    EXPECT_EQ(DegreesToRadians2EnemyWeapon(0), 0.0f);
}

} // namespace
