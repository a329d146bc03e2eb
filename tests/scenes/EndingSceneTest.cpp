// The ending: its three parts on the 98.5 s timetable and the fresh game
// that follows it.
#include "ScenesFixture.h"

#include "data/UserStore.h"
#include "manager/GameRules.h"
#include "scenes/EndingLayer.h"
#include "scenes/TitleLayer.h"

namespace {

// Steps through the ending scene at 60 steps a second and checks which pictures exist, and how
// opaque they are, at chosen moments. SetUp opens the scene and keeps its layer, and runUntil
// turns a time on the ending's clock into the steps still to run, so checks within one test must
// go forward in time. Pictures of parts 1 and 2 are looked up by tag in the layer's sprite batch,
// area cards and credits by tag on the layer itself. The last test lets the timetable run out and
// looks at the manager, the store and the music.
class EndingSceneTest : public ScenesFixture {
  protected:
    void SetUp() override
    {
        ScenesFixture::SetUp();
        start(kEndingScene);
        ending = layer<EndingLayer>();
        ASSERT_NE(ending, nullptr);
    }

    // Runs until this many seconds after the ending began.
    void runUntil(double seconds)
    {
        // Rounds to the nearest whole step, so that a time such as 98.5 - 1/60 gives step 5909 and
        // 98.5 gives 5910. Only the difference from stepsRun is run, so a time earlier than the
        // last one would ask for a negative number of steps.
        const int target = int(seconds * 60 + 0.5);
        runSteps(target - stepsRun);
        stepsRun = target;
    }

    eng::Node* card(int tag) const { return ending->getChildByTag(tag); }

    EndingLayer* ending = nullptr;
    // Steps run through runUntil only. A direct runSteps call is not counted here and would shift
    // later times.
    int stepsRun = 0;
};

TEST_F(EndingSceneTest, PlaysTheEndingMusic) { EXPECT_EQ(audio().currentMusic(), "bgm_ending.mp4"); }

TEST_F(EndingSceneTest, TheShipCrossesTheScreenAtTheEndOfPart1)
{
    eng::Node* batch = ending->getSpriteBatch();
    eng::Node* ship = batch->getChildByTag(EndingLayer::kPart1Ship);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->getRotation(), 90);
    runUntil(14);
    EXPECT_EQ(ship->getPosition(), (eng::Vec2{-20, 90 - 24}));
    runUntil(15);
    // Halfway between x = -20 and x = 360, which is 40 past the 320 wide screen: 170. The ship
    // left at 14 s, so one second covers half the way.
    EXPECT_NEAR(ship->getPosition().x, (-20 + 320 + 40) / 2, 0.01);
    // The congratulations go at 16 s; one congratulation picture stays, transparent.
    runUntil(16);
    // Relies on the part 1 tags being consecutive from the background to the ship.
    for (int tag = EndingLayer::kPart1Background; tag <= EndingLayer::kPart1Ship; ++tag) {
        if (tag == EndingLayer::kPart1Congrats) continue;
        EXPECT_EQ(batch->getChildByTag(tag), nullptr) << tag;
    }
    ASSERT_NE(batch->getChildByTag(EndingLayer::kPart1Congrats), nullptr);
    EXPECT_EQ(batch->getChildByTag(EndingLayer::kPart1Congrats)->getOpacity(), 0);
    EXPECT_NE(batch->getChildByTag(EndingLayer::kPart2Background), nullptr);
}

TEST_F(EndingSceneTest, Part2PansDownUntilTheSpaceBackgroundIsCentred)
{
    runUntil(16);
    eng::Node* batch = ending->getSpriteBatch();
    const eng::Node* space = batch->getChildByTag(EndingLayer::kPart2Space);
    ASSERT_NE(space, nullptr);
    const eng::Node* crowd = batch->getChildByTag(EndingLayer::kPart2Crowd);
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->numberOfRunningActions(), 2u) << "its fade and the endless cheering";
    // The space background stands on the second background's top edge, so
    // the pan shows no gap between them.
    const eng::Node* background = batch->getChildByTag(EndingLayer::kPart2Background);
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(space->boundingBox().minY(), background->boundingBox().maxY());
    runUntil(34);
    EXPECT_EQ(batch->getChildByTag(EndingLayer::kPart2Crowd), nullptr);
    EXPECT_EQ(batch->getChildByTag(EndingLayer::kPart2Background), nullptr);
    // The space picture's position is in the batch's coordinates and the screen centre in the
    // layer's, so both are converted to world space before they are compared.
    const eng::Vec2 onScreen = batch->convertToWorldSpace(space->getPosition());
    const eng::Vec2 middle = ending->convertToWorldSpace({160, 90});
    EXPECT_NEAR(onScreen.x, middle.x, 0.01);
    EXPECT_NEAR(onScreen.y, middle.y, 0.01);
}

// 3 s into each area card, only its colour picture shows.
TEST_F(EndingSceneTest, EachAreaCardTurnsFromBlackAndWhiteToColour)
{
    for (int n = 1; n <= GameRules::kAreas; ++n) {
        SCOPED_TRACE(n);
        // Cards begin six seconds apart: area 1 at 34 s, area 2 at 40 s, area 8 at 76 s.
        const double begins = 34 + 6 * (n - 1);
        runUntil(begins + 0.75);
        ASSERT_NE(card(EndingLayer::blackAndWhiteTag(n)), nullptr);
        EXPECT_EQ(card(EndingLayer::blackAndWhiteTag(n))->getOpacity(), 255);
        EXPECT_EQ(card(EndingLayer::colourTag(n))->getOpacity(), 0);
        runUntil(begins + 3);
        EXPECT_EQ(card(EndingLayer::blackAndWhiteTag(n))->getOpacity(), 0);
        EXPECT_EQ(card(EndingLayer::colourTag(n))->getOpacity(), 255);
        EXPECT_EQ(card(EndingLayer::colourTag(n))->getPosition(), (eng::Vec2{160, 90}));
        EXPECT_EQ(card(EndingLayer::colourTag(n))->getZOrder(), 3000 + 2 * n);
        // The card before must be gone, not just transparent, by the time this one is in colour.
        if (n > 1) {
            EXPECT_EQ(card(EndingLayer::blackAndWhiteTag(n - 1)), nullptr);
            EXPECT_EQ(card(EndingLayer::colourTag(n - 1)), nullptr);
        }
    }
}

TEST_F(EndingSceneTest, At37sOnlyTheColourPictureOfArea1ShowsOverSpace)
{
    runUntil(37);
    ASSERT_NE(card(EndingLayer::colourTag(1)), nullptr);
    EXPECT_EQ(card(EndingLayer::colourTag(1))->getOpacity(), 255);
    EXPECT_EQ(card(EndingLayer::blackAndWhiteTag(1))->getOpacity(), 0);
    // Covers the later cards and the four credits, which must not exist yet. Area 1's black and
    // white picture is still there, transparent, so its tag has to stay outside this range.
    for (int tag = EndingLayer::colourTag(1) + 1; tag <= EndingLayer::kCreditsTag + 3; ++tag)
        EXPECT_EQ(card(tag), nullptr) << tag;
    eng::Node* batch = ending->getSpriteBatch();
    EXPECT_NE(batch->getChildByTag(EndingLayer::kPart2Space), nullptr);
    for (const eng::RefPtr<eng::Node>& child : batch->getChildren()) {
        // Leftovers in the batch are allowed as long as they are transparent, as the
        // congratulation picture of part 1 is.
        if (child->getTag() != EndingLayer::kPart2Space) {
            EXPECT_EQ(child->getOpacity(), 0) << child->getTag();
        }
    }
}

TEST_F(EndingSceneTest, TheCreditsFollowTheEighthCardOneEveryFourSeconds)
{
    // Card 8 began at 76 s and its six seconds end at 82 s, so shortly afterwards it is gone and
    // the credits exist together.
    runUntil(82.25);
    EXPECT_EQ(card(EndingLayer::colourTag(8)), nullptr);
    for (int i = 0; i < EndingLayer::kCredits; ++i)
        ASSERT_NE(card(EndingLayer::kCreditsTag + i), nullptr);
    runUntil(84);
    EXPECT_EQ(card(EndingLayer::kCreditsTag)->getOpacity(), 255);
    // With credits four seconds apart from 82 s, the third begins at 90 s; the first two have
    // faded by now.
    runUntil(91);
    EXPECT_EQ(card(EndingLayer::kCreditsTag)->getOpacity(), 0);
    EXPECT_EQ(card(EndingLayer::kCreditsTag + 1)->getOpacity(), 0);
    EXPECT_EQ(card(EndingLayer::kCreditsTag + 2)->getOpacity(), 255);
    runUntil(98);
    EXPECT_EQ(card(EndingLayer::kCreditsTag + 3)->getOpacity(), 255);
    EXPECT_EQ(card(EndingLayer::kCreditsTag + 2)->getOpacity(), 0);
}

TEST_F(EndingSceneTest, AfterTheEndingTheTitleOpensWithAFreshGameAndTheStoryMarkedSkipped)
{
    // Values far from a new game's, so that the 1-1, score 0 and 5 lives found below can only come
    // from the reset at the end.
    manager()->setCurrentAreaA(8);
    manager()->setCurrentAreaB(4);
    manager()->setCurrentScore(987654);
    manager()->setCurrentLives(2);
    store().setBool("GameOver", false);
    // One step before the end the scene must not have changed, which pins the change to step 5910
    // exactly.
    runUntil(98.5 - 1.0 / 60);
    EXPECT_EQ(manager()->getCurrentScene(), kEndingScene);
    runUntil(98.5);
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    EXPECT_EQ(manager()->getCurrentAreaA(), 1);
    EXPECT_EQ(manager()->getCurrentAreaB(), 1);
    EXPECT_EQ(manager()->getCurrentScore(), 0);
    EXPECT_EQ(manager()->getCurrentLives(), 5);
    // Reads the store again, so the flag must have been saved and not merely set in memory.
    reopenStore();
    EXPECT_TRUE(store().getBool("GameOver"));
    // The first track of this run was the ending's, so only the skipped
    // story makes the title choose its own track.
    EXPECT_EQ(audio().currentMusic(), "bgm_title.mp4");
    runSteps(1);
    EXPECT_NE(layer<TitleLayer>(), nullptr);
}

} // namespace
