// The story: five panels on a 38-second timetable, the skip button and the
// title scene at the end.
#include "ScenesFixture.h"

#include "scenes/StoryLayer.h"
#include "scenes/TitleLayer.h"

namespace {

class StorySceneTest : public ScenesFixture {
  protected:
    void SetUp() override
    {
        ScenesFixture::SetUp();
        start(kStoryScene);
        story = layer<StoryLayer>();
        ASSERT_NE(story, nullptr);
    }

    StoryLayer* story = nullptr;
};

TEST_F(StorySceneTest, PlaysTheStoryMusic)
{
    EXPECT_EQ(audio().currentMusic(), "bgm_story_title.mp4");
    EXPECT_TRUE(audio().currentMusicLoops());
}

TEST_F(StorySceneTest, SkipDuringTheFirstSecondLeavesForTheTitleAtOnce)
{
    runSeconds(0.5);
    ASSERT_NE(story->getSkipButton(), nullptr);
    EXPECT_GT(story->getSkipButton()->getOpacity(), 0);
    EXPECT_LT(story->getSkipButton()->getOpacity(), 255);
    // As after a resumed game: the first track of the run was not the
    // story's, so the title's music tells whether the story was skipped.
    manager()->setCurrentTrackName("bgm_area3.mp4");
    tap(story->getSkipButton());
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    EXPECT_EQ(audio().currentMusic(), "bgm_title.mp4");
    EXPECT_FALSE(manager()->getStorySkipped()) << "the title clears it";
    runSteps(1);
    EXPECT_NE(layer<TitleLayer>(), nullptr);
    EXPECT_EQ(layer<StoryLayer>(), nullptr);
}

TEST_F(StorySceneTest, EnterSpaceAndEscapeSkipToo)
{
    for (const char* key : {"Return", "Space", "Escape"}) {
        SCOPED_TRACE(key);
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        start(kStoryScene);
        runSeconds(10);
        press(key);
        EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    }
}

TEST_F(StorySceneTest, ReachesTheTitleAt38sHalfWayThroughTheWhiteFade)
{
    runSteps(38 * 60 - 1);
    EXPECT_EQ(manager()->getCurrentScene(), kStoryScene);
    ASSERT_NE(story->getWhite(), nullptr);
    EXPECT_GT(story->getWhite()->getOpacity(), 100);
    runSteps(1);
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    EXPECT_NEAR(story->getWhite()->getOpacity(), 128, 2);
    // The end of a story that was not skipped leaves the flag alone.
    EXPECT_FALSE(manager()->getStorySkipped());
}

TEST_F(StorySceneTest, PanelsFollowOneAnother)
{
    runSeconds(3.5);
    const StoryLayer::Panel101 first = story->getPanel101();
    ASSERT_NE(first.picture, nullptr);
    EXPECT_NE(first.window1, nullptr);
    EXPECT_NE(story->getTextBand(), nullptr);
    EXPECT_EQ(story->getTextBand()->getOpacity(), 255);
    EXPECT_LT(first.picture->getOpacity(), 255) << "panel 101 fades out from 3 s";

    runSeconds(1.0); // 4.5 s: panel 102 has replaced 101; the band stays
    EXPECT_EQ(story->getPanel101().picture, nullptr);
    EXPECT_EQ(story->getPanel101().window2, nullptr);
    ASSERT_NE(story->getPanel102().picture, nullptr);
    EXPECT_EQ(story->getPanel102().picture->getParent(), story->getSpriteBatch());
    EXPECT_EQ(story->getTextBand()->getParent(), story->getSpriteBatch());
}

// At 26 s only the panel-103 picture and caption are fading out; at 31 s
// the panel-104 picture is fully shown, and it stays under panel 105.
TEST_F(StorySceneTest, Panel104StaysUnderPanel105)
{
    runSeconds(26.5);
    const StoryLayer::PictureAndCaption third = story->getPanel103();
    ASSERT_NE(third.picture, nullptr);
    ASSERT_NE(third.captionA, nullptr);
    EXPECT_GT(third.picture->getOpacity(), 0);
    EXPECT_LT(third.picture->getOpacity(), 255);
    EXPECT_EQ(third.picture->getOpacity(), third.captionA->getOpacity());
    EXPECT_EQ(story->getPanel102().picture, nullptr);
    EXPECT_EQ(story->getPanel104().picture, nullptr);

    runSeconds(4.5); // 31 s
    ASSERT_NE(story->getPanel104().picture, nullptr);
    EXPECT_EQ(story->getPanel104().picture->getOpacity(), 255);
    EXPECT_EQ(story->getPanel103().picture, nullptr);

    runSeconds(3.0); // 34 s
    const StoryLayer::Panel105 fifth = story->getPanel105();
    ASSERT_NE(fifth.picture, nullptr);
    ASSERT_NE(story->getPanel104().picture, nullptr);
    EXPECT_EQ(story->getPanel104().picture->getOpacity(), 255);
    EXPECT_EQ(story->getPanel104().captionA->getOpacity(), 0);
    EXPECT_EQ(fifth.picture->getPosition(), story->getPanel104().picture->getPosition());
}

TEST_F(StorySceneTest, TheShipOfPanel105LeavesToTheRightByThePictureWidth)
{
    runSeconds(32.5);
    const StoryLayer::Panel105 fifth = story->getPanel105();
    ASSERT_NE(fifth.ship, nullptr);
    ASSERT_NE(fifth.flame, nullptr);
    const eng::Vec2 shipStart = fifth.ship->getPosition();
    const eng::Vec2 flameStart = fifth.flame->getPosition();
    EXPECT_EQ(flameStart.x, shipStart.x - 56);
    runSteps(38 * 60 - 1950); // 38 s: the move ends as the title is asked for
    const float width = fifth.picture->getContentSize().width;
    EXPECT_FLOAT_EQ(fifth.ship->getPosition().x, shipStart.x + width);
    EXPECT_FLOAT_EQ(fifth.flame->getPosition().x, flameStart.x + width);
    EXPECT_EQ(fifth.flame->getOpacity(), 255);
}

} // namespace
