// The BubbleBug: its wobbling drift, the four hits it takes as released,
// its pop, and the transport that beams an intruder aboard.
#include "EnemyWorld.h"

#include "enemies/BubbleBug.h"

namespace {

// Puts a bug into the level in the state its scout would leave it in, then drives it through its
// drift, hits and transport. The helper sets edge tag, place and health before the spawning state
// and adds the bug to the level last, so each test starts from a bug that has not yet moved. Times
// are checked just before and just after they fall due.
class BubbleBugTest : public EnemyWorld {
  protected:
    eng::RefPtr<BubbleBug> bug(int positionTag, eng::Vec2 at)
    {
        eng::RefPtr<BubbleBug> b = BubbleBug::create();
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("BubbleBug-1.png")) {
            b->setTexture(frame->getTexture());
            b->setDisplayFrame(frame);
        }
        b->setPositionTag(positionTag);
        b->setPosition(at);
        b->setCharacterHealth(BubbleBug::kReleasedHealth);
        b->setPlayEvents(level->getPlayEvents());
        b->changeState(kStateSpawning);
        level->addChild(b.get(), 10, BubbleBug::kReleasedTag);
        return b;
    }
    eng::Vec2 centre() const { return {screen.width / 2, screen.height / 2}; }
};

struct WobbleCase {
    int positionTag;
    // The moves over the first and second 1.5 seconds: tag 1 goes down 40 each time, 10 to the
    // right and then 10 back.
    eng::Vec2 a, b;
};

constexpr WobbleCase kWobbles[] = {
    {1, {10, -40}, {-10, -40}},
    {2, {-10, 40}, {10, 40}},
    {3, {40, 10}, {40, -10}},
    {4, {-40, -10}, {-40, 10}},
};

TEST_F(BubbleBugTest, DriftsFromWhereItWasPutWobblingEveryOneAndAHalfSeconds)
{
    for (const WobbleCase& c : kWobbles) {
        SCOPED_TRACE(c.positionTag);
        // Bugs drifting down or up start 50 points back from the centre, so their 60 points of
        // travel stay near the middle of the field.
        const eng::Vec2 start = centre() + eng::Vec2{0, c.positionTag == 1 ? 50.0f : c.positionTag == 2 ? -50.0f : 0};
        const eng::RefPtr<BubbleBug> b = bug(c.positionTag, start);
        // An odd angle before spawning again shows that spawning resets the rotation but leaves
        // the position alone.
        b->setRotation(33);
        b->changeState(kStateSpawning);
        EXPECT_EQ(b->getPosition(), start) << "its scout already put it";
        EXPECT_FLOAT_EQ(b->getRotation(), 0);
        runSteps(1 + 90);
        EXPECT_NEAR(b->getPosition().x, start.x + c.a.x, 0.7);
        EXPECT_NEAR(b->getPosition().y, start.y + c.a.y, 0.7);
        // Half of the second move: for tag 1 that is x 10 - 5 = 5 and y -40 - 20 = -60 from the
        // start.
        runSteps(45);
        EXPECT_NEAR(b->getPosition().x, start.x + c.a.x + c.b.x / 2, 0.7);
        EXPECT_NEAR(b->getPosition().y, start.y + c.a.y + c.b.y / 2, 0.7);
        b->remove();
    }
}

TEST_F(BubbleBugTest, AsReleasedItTakesFourHitsAndPopsWithoutExploding)
{
    GameManager::sharedGameManager()->setShuttleFuel(10);
    const eng::RefPtr<BubbleBug> b = bug(3, centre() - eng::Vec2{60, 0});
    runSteps(1);
    // Each hit takes 30.
    const int expected[] = {50, 20, -10};
    for (int i = 0; i < 3; ++i) {
        hit(b.get());
        EXPECT_EQ(b->getCharacterHealth(), expected[i]);
        EXPECT_EQ(playCount("SFX_BUBBLE_DAMAGE"), 2 * (i + 1));
    }
    EXPECT_EQ(b->getCharacterState(), kStateTakingDamage) << "alive at -10: death is checked between the steps";
    hit(b.get());
    EXPECT_EQ(b->getCharacterState(), kStateDead);
    EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), 1);
    EXPECT_EQ(playCount("SFX_EXPLOSION_1"), 0);
    EXPECT_EQ(score(), 150);
    EXPECT_EQ(pointsPictures().size(), 1u);
    EXPECT_TRUE(powerUps().empty());
}

TEST_F(BubbleBugTest, TransportingPlaysTheBeamAndRemovesItWithoutScore)
{
    const eng::RefPtr<BubbleBug> b = bug(1, centre());
    runSteps(10);
    b->changeState(kStateTransporting);
    EXPECT_EQ(playCount("SFX_TRANSPORTER"), 1);
    runSeconds(BubbleBug::kTransportSeconds - 0.05);
    EXPECT_TRUE(inLevel(b.get()));
    runSeconds(0.1);
    EXPECT_FALSE(inLevel(b.get()));
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(pointsPictures().empty());
    EXPECT_FALSE(b->isVisible());
}

TEST_F(BubbleBugTest, AfterAShortIntrudingAnimationItDriftsOnUntilRemoved)
{
    const eng::RefPtr<BubbleBug> b = bug(1, centre());
    // Shorter than the transport, so the bug is travelling again before its removal is due.
    b->setIntrudingAnim(animationLasting(0.25f, "BubbleBug-1.png").get());
    runSteps(10);
    b->changeState(kStateTransporting);
    const eng::Vec2 at = b->getPosition();
    runSeconds(0.2);
    EXPECT_EQ(b->getPosition(), at) << "the transport stops the drift";
    runSeconds(0.6);
    EXPECT_EQ(b->getCharacterState(), kStateTravelling);
    EXPECT_LT(b->getPosition().y, at.y - 5);
    // 0.8 seconds have already run since the transport began; this goes 0.05 past its end.
    runSeconds(BubbleBug::kTransportSeconds - 0.8 + 0.05);
    EXPECT_FALSE(inLevel(b.get()));
}

TEST_F(BubbleBugTest, ShotDownWhileTransportingItScoresAndGoesTwoSecondsAfterTheKill)
{
    const eng::RefPtr<BubbleBug> b = bug(1, centre());
    // Longer than two seconds, so the removal below cannot come from the animation ending.
    b->setDeathAnim(animationLasting(5.0f, "BubbleBug-1.png").get());
    runSteps(10);
    b->changeState(kStateTransporting);
    runSeconds(1.0);
    hitTimes(b.get(), 4);
    ASSERT_EQ(b->getCharacterState(), kStateDead);
    EXPECT_EQ(score(), 150);
    runSeconds(1.9);
    EXPECT_TRUE(inLevel(b.get())) << "the transport's earlier removal no longer applies";
    runSeconds(0.15);
    EXPECT_FALSE(inLevel(b.get()));
}

TEST_F(BubbleBugTest, LeavesAtAnyEdge)
{
    // From x = 10 this bug drifts 40 points left every 1.5 seconds, so three seconds are enough to
    // take it well past the left edge.
    const eng::RefPtr<BubbleBug> b = bug(4, {10, 90});
    runSeconds(3.0);
    EXPECT_FALSE(inLevel(b.get()));
    EXPECT_EQ(score(), 0);
}

} // namespace
