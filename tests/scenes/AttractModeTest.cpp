// The title's attract mode: it comes after the idle wait on the main screen,
// the autopilot plays an open level under the start prompt, the player's
// first input brings the title back at once, and neither the store nor the
// records file differ by a byte afterwards.
#include "ScenesFixture.h"

#include "level/GameScene.h"
#include "manager/Progress.h"
#include "records/RecordsFile.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scenes/AttractMode.h"
#include "scenes/AttractPrompt.h"
#include "scenes/TitleLayer.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AttractModeTest : public ScenesFixture {
  protected:
    static eng::Scene* running() { return eng::Director::instance().getRunningScene(); }
    static AttractPrompt* prompt()
    {
        eng::Scene* scene = running();
        return scene != nullptr ? dynamic_cast<AttractPrompt*>(scene->getChildByTag(AttractMode::kPromptTag)) : nullptr;
    }
    static bool showPlaying() { return dynamic_cast<GameScene*>(running()) != nullptr && prompt() != nullptr; }
    static bool titleShown() { return layer<TitleLayer>() != nullptr; }

    // The title left alone for the whole idle wait, and the step that shows the level.
    void waitOnTitle()
    {
        start(kTitleScene);
        runSeconds(TitleLayer::kIdleSeconds);
        runSteps(2);
    }

    // A player with two levels won and a record: what the show must not touch.
    void givePlayerProgress()
    {
        Progress progress;
        progress.setStars(1, 1, 3);
        progress.setStars(1, 2, 1);
        progress.setRestartPoint({1, 3, 4200, 2});
        manager()->getRecords().unlock("grp.ROOKIE");
        manager()->getRecords().save();
        store().flush();
    }
    std::filesystem::path recordsPath() const { return storeDir() / RecordsFile::kFileName; }
    std::filesystem::path storePath() { return store().filePath(); }
};

TEST_F(AttractModeTest, StartsAfterTheIdleWaitOnTheMainScreenAndNotBefore)
{
    start(kTitleScene);
    runSeconds(TitleLayer::kIdleSeconds - 0.1);
    EXPECT_TRUE(titleShown());
    runSeconds(0.2);
    runSteps(1);
    EXPECT_TRUE(showPlaying());
    EXPECT_EQ(manager()->getCurrentScene(), kGameScene);
    EXPECT_TRUE(manager()->isWatching());
}

// Input on the title starts the wait again; the options screen never hands over.
TEST_F(AttractModeTest, InputOnTheTitleOrTheOptionsScreenPutsTheShowOff)
{
    const struct Case {
        const char* name;
        std::function<void(TitleLayer&)> act;
    } cases[] = {
        {"a key", [](TitleLayer&) { press("Left"); }},
        {"the mouse",
         [](TitleLayer&) {
             eng::KeyboardControls::instance().pointerMoved({5, 5});
         }},
        {"options", [](TitleLayer& title) { title.optionsButtonTap(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        start(kTitleScene);
        TitleLayer* title = layer<TitleLayer>();
        ASSERT_NE(title, nullptr);
        runSeconds(20);
        c.act(*title);
        runSeconds(TitleLayer::kIdleSeconds - 1);
        EXPECT_TRUE(titleShown());
        EXPECT_FALSE(manager()->isWatching());
    }
}

TEST_F(AttractModeTest, ThePlayersFirstInputBringsTheTitleBackAtOnce)
{
    const struct Case {
        const char* name;
        std::function<void()> input;
    } cases[] = {
        {"a key", [] { eng::KeyboardControls::instance().keyDown("Return"); }},
        {"a gamepad button", [] { eng::KeyboardControls::instance().gamepadButton(eng::GamepadButton::A, true); }},
        {"a touch",
         [this] {
             tapWorld({100, 100});
         }},
        {"the mouse",
         [] {
             eng::KeyboardControls::instance().pointerMoved({50, 50});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        eng::KeyboardControls::instance().releaseAll();
        waitOnTitle();
        ASSERT_TRUE(showPlaying());
        // The autopilot's own keys are play, not the player.
        runSeconds(8);
        ASSERT_TRUE(showPlaying());
        c.input();
        EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
        EXPECT_FALSE(manager()->isWatching());
        runSteps(1);
        EXPECT_TRUE(titleShown());
        // The input that ended the show does not start a game from the title.
        eng::KeyboardControls::instance().releaseAll();
        runSeconds(1);
        EXPECT_TRUE(titleShown());
        EXPECT_FALSE(eng::Director::instance().isPaused());
    }
}

TEST_F(AttractModeTest, ThePromptAsksForAKeyAfterKeysAndForATouchOtherwise)
{
    const eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (const bool keys : {false, true}) {
        SCOPED_TRACE(keys ? "keys" : "touch");
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        start(kTitleScene);
        runSeconds(5);
        if (keys) press("Left");
        runSeconds(TitleLayer::kIdleSeconds);
        runSteps(2);
        ASSERT_NE(prompt(), nullptr);
        const eng::Node* batch = prompt()->getChildren().empty() ? nullptr : prompt()->getChildren().front().get();
        ASSERT_NE(batch, nullptr);
        ASSERT_FALSE(batch->getChildren().empty());
        const auto* text = dynamic_cast<const eng::Sprite*>(batch->getChildren().front().get());
        ASSERT_NE(text, nullptr);
        const char* frame = keys ? AttractPrompt::kKeyFrame : AttractPrompt::kTouchFrame;
        ASSERT_NE(frames.getSpriteFrameByName(frame), nullptr) << frame;
        EXPECT_TRUE(text->isFrameDisplayed(frames.getSpriteFrameByName(frame)));
    }
}

TEST_F(AttractModeTest, PlaysAnOpenLevelAndOneAfterTheOpenOnesNever)
{
    store().setInt("Area1-1", 2);
    store().setInt("Area1-2", 1);
    const Progress progress;
    const std::pair<int, int> open[] = {{1, 1}, {1, 2}, {1, 3}};
    for (unsigned draw = 0; draw < 6; ++draw)
        EXPECT_EQ(AttractMode::levelToShow(progress, draw), open[draw % 3]) << draw;

    store().setInt("Area1-1", 0);
    store().setInt("Area1-2", 0);
    for (const unsigned draw : {0U, 1U, 0xFFFFFFFFU})
        EXPECT_EQ(AttractMode::levelToShow(Progress(), draw), std::make_pair(1, 1)) << draw;
}

// The show played to its own end (the level won or lost, or its longest
// time) and one cut short by the player: the store's file and the records'
// file are the same bytes afterwards, and so is what the game holds.
TEST_F(AttractModeTest, LeavesTheStoreAndTheRecordsAsTheyWereByteForByte)
{
    for (const bool toItsEnd : {false, true}) {
        SCOPED_TRACE(toItsEnd ? "to its end" : "cut short");
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        givePlayerProgress();
        start(kTitleScene);
        runSteps(1);
        store().flush();
        const std::string storeBefore = fileBytes(storePath());
        const std::string recordsBefore = fileBytes(recordsPath());
        const GameState stateBefore = manager()->getState();
        ASSERT_FALSE(storeBefore.empty());
        ASSERT_FALSE(recordsBefore.empty());

        runSeconds(TitleLayer::kIdleSeconds);
        runSteps(2);
        ASSERT_TRUE(showPlaying());
        const std::pair<int, int> shown{manager()->getCurrentAreaA(), manager()->getCurrentAreaB()};
        EXPECT_TRUE(Progress().isOpen(1, 1)) << "the scratch store answers while the show plays";
        if (toItsEnd) {
            runSeconds(AttractMode::kLongestSeconds + 1);
        } else {
            runSeconds(20);
            press("Return");
        }
        runSteps(2);
        ASSERT_TRUE(titleShown());
        EXPECT_FALSE(manager()->isWatching());
        store().flush();
        store().waitForWrites();
        EXPECT_EQ(fileBytes(storePath()), storeBefore) << "after showing " << shown.first << "-" << shown.second;
        EXPECT_EQ(fileBytes(recordsPath()), recordsBefore);
        EXPECT_TRUE(manager()->getState() == stateBefore);
        EXPECT_EQ(audio().currentMusic(), "bgm_story_title.mp4");
        reopenStore();
        EXPECT_EQ(Progress().stars(1, 1), 3);
        EXPECT_EQ(Progress().restartPoint().score, 4200);
    }
}

} // namespace
