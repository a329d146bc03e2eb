// The loading scene: the logo, the sprite sheet, and the way on at 1.6 s.
#include "ScenesFixture.h"

#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scenes/LoadingLayer.h"

namespace {

// Runs the loading scene step by step and checks the logo's fade, the sound and which scene comes
// next. That choice depends on the store: storeRestartPoint has to be called before start for a
// game to be resumed. Tests that go through several cases reset the director each time, so that
// the scene starts anew, and those with a restart point also put the shared manager back to its
// start values.
class LoadingSceneTest : public ScenesFixture {
  protected:
    eng::Sprite* logo()
    {
        LoadingLayer* loading = layer<LoadingLayer>();
        // Calling front() on an empty child list is undefined, so both levels are checked for
        // children first; null then means that there is no logo.
        if (loading == nullptr || loading->getChildrenCount() == 0) return nullptr;
        // The logo is expected as the first child of the layer's first child; putting another node
        // in front of either would make this lookup miss it.
        const eng::Node* batch = loading->getChildren().front().get();
        return batch->getChildrenCount() == 0 ? nullptr
                                              : dynamic_cast<eng::Sprite*>(batch->getChildren().front().get());
    }

    void storeRestartPoint(int area, int level, int score, int lives)
    {
        // The flag is what turns the four values into a game to resume.
        store().setBool("GameOver", false);
        store().setInt("RestoreAreaA", area);
        store().setInt("RestoreAreaB", level);
        store().setInt("RestoreScore", score);
        store().setInt("RestoreLives", lives);
    }
};

TEST_F(LoadingSceneTest, LoadsTheSpriteSheetThatLaterScenesUse)
{
    // The frame cache is shared, so frames loaded earlier would let the checks below pass even if
    // the scene loaded nothing.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    start(kLoadingScene);
    EXPECT_NE(eng::SpriteFrameCache::instance().getSpriteFrameByName("Logo.png"), nullptr);
    EXPECT_NE(eng::SpriteFrameCache::instance().getSpriteFrameByName("TitleScene-Title.png"), nullptr);
    EXPECT_NE(logo(), nullptr);
}

TEST_F(LoadingSceneTest, ShowsTheLogoForOneSecondThenFadesItAndLeavesForTheStoryAt1_6s)
{
    start(kLoadingScene);
    ASSERT_NE(logo(), nullptr);
    EXPECT_EQ(logo()->getOpacity(), 255);
    runSeconds(1.0);
    EXPECT_EQ(logo()->getOpacity(), 255);
    // Halfway through the half-second fade, the logo must be partly transparent.
    runSeconds(0.25);
    EXPECT_GT(logo()->getOpacity(), 0);
    EXPECT_LT(logo()->getOpacity(), 255);
    runSeconds(0.25);
    EXPECT_EQ(logo()->getOpacity(), 0);

    // 1.5 s are 90 steps; five more make 95, one short of the 96 steps in 1.6 s.
    runSteps(5); // 1.58 s
    EXPECT_EQ(manager()->getCurrentScene(), kLoadingScene);
    runSteps(1); // 1.6 s
    EXPECT_EQ(manager()->getCurrentScene(), kStoryScene);
    EXPECT_FALSE(manager()->getStorySkipped());
}

TEST_F(LoadingSceneTest, PlaysTheLogoSoundOnlyWithSoundsOn)
{
    for (const bool soundsOn : {true, false}) {
        SCOPED_TRACE(soundsOn);
        eng::Director::instance().reset();
        // Drops the plays recorded for the previous setting, so the count starts from zero.
        audio().clear();
        store().setBool("SoundsEnabled", soundsOn);
        start(kLoadingScene);
        EXPECT_EQ(plays(LoadingLayer::kLogoSound), soundsOn ? 1 : 0);
        // The volume stays full with sounds off too, so silence comes from not playing the effect
        // at all.
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
        // Silent or not, the logo shows and fades.
        ASSERT_NE(logo(), nullptr);
        runSeconds(1.5);
        EXPECT_EQ(logo()->getOpacity(), 0);
    }
}

TEST_F(LoadingSceneTest, TapsAreIgnored)
{
    start(kLoadingScene);
    tapWorld({640, 360});
    press("Return");
    // Still short of 1.6 s, so a tap or key that skipped the logo would show here as a different
    // scene.
    runSeconds(1.5);
    EXPECT_EQ(manager()->getCurrentScene(), kLoadingScene);
}

// A game left in progress ("GameOver" false) resumes at its restart point,
// with the score widened with its sign.
TEST_F(LoadingSceneTest, AGameLeftInProgressResumesAtTheStoredLevelScoreAndLives)
{
    struct Case {
        int area, level, score, lives;
    };
    // The cases reach both ends of the int score range and of the lives, 0 and 9. The lowest score
    // is written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {{3, 2, 41250, 7}, {1, 1, -1234, 0}, {8, 4, 2147483647, 9}, {5, 3, -2147483647 - 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << "-" << c.level << " score " << c.score);
        eng::Director::instance().reset();
        // Without this the level and score of the previous case could still be in the shared
        // manager and hide a failed restore.
        manager()->restoreStartValues();
        storeRestartPoint(c.area, c.level, c.score, c.lives);
        start(kLoadingScene);
        runSeconds(1.6);
        EXPECT_EQ(manager()->getCurrentScene(), kGameScene);
        EXPECT_EQ(manager()->getCurrentAreaA(), c.area);
        EXPECT_EQ(manager()->getCurrentAreaB(), c.level);
        EXPECT_EQ(manager()->getCurrentScore(), static_cast<long long>(c.score));
        EXPECT_EQ(manager()->getCurrentLives(), c.lives);
        EXPECT_TRUE(manager()->getStorySkipped());
    }
}

TEST_F(LoadingSceneTest, ARestartPointThatNamesNoLevelStartsAfreshWithTheStory)
{
    struct Case {
        int area, level;
    };
    // Area and level are each tried just below and just above their ranges, 1 to 8 and 1 to 4, and
    // once both negative.
    for (const Case c : {Case{0, 1}, Case{9, 1}, Case{1, 0}, Case{2, 5}, Case{-3, -3}}) {
        SCOPED_TRACE(testing::Message() << c.area << "-" << c.level);
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        storeRestartPoint(c.area, c.level, 500, 3);
        start(kLoadingScene);
        runSeconds(1.6);
        EXPECT_EQ(manager()->getCurrentScene(), kStoryScene);
        EXPECT_EQ(manager()->getCurrentAreaA(), 1);
        // The stored 500 points are dropped together with the unusable level.
        EXPECT_EQ(manager()->getCurrentScore(), 0);
    }
}

TEST_F(LoadingSceneTest, StoredLivesOutOfRangeResumeWithAFreshSupply)
{
    // Values next to the accepted range of 0 to 9, and one far above it.
    for (const int lives : {-1, 10, 1000}) {
        SCOPED_TRACE(lives);
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        storeRestartPoint(2, 2, 100, lives);
        start(kLoadingScene);
        runSeconds(1.6);
        // Bad lives do not spoil the restart point: level 2-2 is valid, so the game still resumes,
        // with the five lives of a new game.
        EXPECT_EQ(manager()->getCurrentScene(), kGameScene);
        EXPECT_EQ(manager()->getCurrentLives(), 5);
    }
}

} // namespace
