// The weaving gunner: its zigzag, the pair of parallel shots every 1.5 s
// from the moment it enters the level (whatever it is doing), and its
// eight-hit death.
#include "ShooterWorld.h"

#include "enemies/Cobolt.h"

#include <cmath>
#include <map>

namespace {

constexpr int kShotTag = 12010;
constexpr const char* kFireSound = "SFX_INSECTIDROID_WEAPON_A";
constexpr int kShootFrames = 90; // 1.5 s

class CoboltTest : public ShooterWorld {
  protected:
    eng::RefPtr<Cobolt> cobolt(int positionTag, int offsetTag = 50)
    {
        return release<Cobolt>("Cobolt-Travel-1.png", 12000, positionTag, offsetTag);
    }
};

TEST_F(CoboltTest, WeavesAcrossFromItsEdge)
{
    struct Case {
        int positionTag;
        float rotation;
        eng::Vec2 c; // the zigzag's first move; the second mirrors it across the way ahead
        eng::Vec2 d;
    };
    const Case cases[] = {
        {1, 180, {25, -50}, {-25, -50}},
        {2, 0, {-25, 50}, {25, 50}},
        {3, 90, {50, 25}, {50, -25}},
        {4, 270, {-50, -25}, {-50, 25}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.positionTag);
        const auto c = cobolt(k.positionTag, 40);
        const eng::Size box = c->boundingBox().size;
        const std::map<int, eng::Vec2> start = {
            {1, {0.4f * screen.width, screen.height + box.height / 2}},
            {2, {0.4f * screen.width, -box.height / 2}},
            {3, {-box.width / 2, 0.4f * screen.height}},
            {4, {screen.width + box.width / 2, 0.4f * screen.height}},
        };
        EXPECT_POINT_NEAR(c->getPosition(), start.at(k.positionTag));
        EXPECT_FLOAT_EQ(c->getRotation(), k.rotation);
        // Its first step starts the path; shots snap it to whole numbers, so allow a point.
        runSteps(1 + kShootFrames - 1);
        const eng::Vec2 afterC = c->getPosition() - start.at(k.positionTag);
        EXPECT_NEAR(afterC.x, k.c.x, 1);
        EXPECT_NEAR(afterC.y, k.c.y, 1);
        runSteps(kShootFrames);
        const eng::Vec2 afterD = c->getPosition() - start.at(k.positionTag);
        EXPECT_NEAR(afterD.x, k.c.x + k.d.x, 1);
        EXPECT_NEAR(afterD.y, k.c.y + k.d.y, 1);
        c->removeFromParent();
        for (EnemyWeapon* s : shots(kShotTag))
            s->removeFromParent();
    }
}

TEST_F(CoboltTest, FiresTwoParallelShotsEvery1Point5SecondsFromWholeNumberPosition)
{
    const auto c = cobolt(4);
    std::vector<int> frames;
    for (int frame = 1; frame <= 2 * kShootFrames + 5; ++frame) {
        const int before = playCount(kFireSound);
        // Timers run before the move in a step: it fires from where it stood, cut to whole numbers.
        const eng::Vec2 stood = c->getPosition();
        runSteps(1);
        if (playCount(kFireSound) == before) continue;
        EXPECT_EQ(playCount(kFireSound), before + 1) << "one sound per pair";
        frames.push_back(frame);
        const eng::Vec2 at{std::trunc(stood.x), std::trunc(stood.y)};
        const std::vector<EnemyWeapon*> pair = shots(kShotTag);
        ASSERT_GE(pair.size(), 2u);
        const EnemyWeapon* first = pair[pair.size() - 2];
        const EnemyWeapon* second = pair[pair.size() - 1];
        EXPECT_POINT_NEAR(first->getPosition(), (eng::Vec2{at.x - 18, at.y + 9}));
        EXPECT_POINT_NEAR(second->getPosition(), (eng::Vec2{at.x - 18, at.y - 9}));
        EXPECT_FLOAT_EQ(first->getRotation(), 270);
        EXPECT_FLOAT_EQ(second->getFireSpeed(), 4.0f);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_NEAR(frames[0], kShootFrames, 1) << "counted from its entry into the level";
    EXPECT_NEAR(frames[1] - frames[0], kShootFrames, 1);

    // Both fly left, parallel, 4 points a frame.
    const std::vector<EnemyWeapon*> pair = shots(kShotTag);
    ASSERT_GE(pair.size(), 2u);
    const eng::Vec2 from[] = {pair[pair.size() - 2]->getPosition(), pair.back()->getPosition()};
    runSteps(3);
    EXPECT_POINT_NEAR(pair[pair.size() - 2]->getPosition(), (eng::Vec2{from[0].x - 12, from[0].y}));
    EXPECT_POINT_NEAR(pair.back()->getPosition(), (eng::Vec2{from[1].x - 12, from[1].y}));
}

TEST_F(CoboltTest, FiresWhateverItIsDoingAndShotsLaunchedBeyondAnEdgeGoAtOnce)
{
    const auto c = cobolt(4);
    // Hidden and still, 19.5 points beyond the right edge: inside its removal margin.
    c->changeState(kStateIdle);
    c->setPosition({screen.width + 19.5f, screen.height / 2});
    ASSERT_GT(stepsUntilPlayed(kFireSound, 1, kShootFrames + 5), 0);
    EXPECT_POINT_NEAR(c->getPosition(), (eng::Vec2{std::trunc(screen.width + 19.5f), screen.height / 2}));
    EXPECT_EQ(shots(kShotTag).size(), 2u);
    runSteps(1);
    EXPECT_TRUE(shots(kShotTag).empty()) << "launched with their centres beyond the edge";
    EXPECT_TRUE(inLevel(c.get()));
}

TEST_F(CoboltTest, DiesOnItsEighthHitAndStopsFiring)
{
    const auto c = cobolt(3);
    runSeconds(2);
    const int firedBefore = playCount(kFireSound);
    hitTimes(c.get(), 7);
    EXPECT_EQ(c->getCharacterHealth(), -10) << "the seventh hit leaves it alive below 0";
    ASSERT_NE(c->getCharacterState(), kStateDead);
    hit(c.get());
    EXPECT_EQ(c->getCharacterState(), kStateDead);
    EXPECT_EQ(score(), 300);
    EXPECT_EQ(pointsPictures().size(), 1u);
    runSeconds(3);
    EXPECT_EQ(playCount(kFireSound), firedBefore);
    EXPECT_FALSE(inLevel(c.get()));
}

} // namespace
