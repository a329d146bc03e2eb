// The pause menu: its screens, opening it from the controller or the
// application, the stopped clock and music, the switches, and restart and
// end game with their confirmations.
#include "UiTestFixture.h"

#include "audio/AudioEngine.h"
#include "data/UserStore.h"
#include "input/TouchDispatcher.h"
#include "level/GameLevel.h"
#include "manager/GameRules.h"
#include "player/ControllerLayer.h"
#include "ui/PauseLayer.h"

#include <set>
#include <string>

namespace {

using Tags = std::set<int>;

// Drives the pause menu of a running game scene, by calling its button callbacks directly or by
// sending touches through the dispatcher. SetUp() starts area 2-3 with 1000 points and 3 lives,
// and those are the values a restart has to bring back. The tests then read the outcome from the
// visible tags and button positions, the shared manager, the store, the audio log and the
// director's clock. A callback acts only while the menu is open, so tests open it first with
// showPauseMenu() or the manager's pause().
class PauseLayerTest : public UiTestFixture {
  protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        // Area, score and lives are set before the scene starts, because the level's banner stores
        // them as the restart point. Changed later, they would be the current values but not the
        // ones a restart restores.
        GameManager::sharedGameManager()->setCurrentAreaA(2);
        GameManager::sharedGameManager()->setCurrentAreaB(3);
        GameManager::sharedGameManager()->setCurrentScore(1000);
        GameManager::sharedGameManager()->setCurrentLives(3);
        scene = startGameScene();
        ASSERT_NE(scene, nullptr);
        menu = dynamic_cast<PauseLayer*>(scene->getChildByTag(GameRules::kPauseTag));
        ASSERT_NE(menu, nullptr);
        runSteps(1);
    }

    // Which of the menu's screen elements are visible.
    Tags visibleTags() const
    {
        Tags shown;
        for (int tag : {101, 102, 103, 104, 105, 201, 202, 203, 204, 205, 206, 301, 302, 303}) {
            const eng::Node* node = menu->getChildByTag(tag);
            // Reads each node's own flag, which says nothing about the menu around it. With the
            // menu hidden, this can still return the tags of the screen shown last.
            if (node != nullptr && node->isVisible()) shown.insert(tag);
        }
        return shown;
    }
    // The tag must exist in the menu, since the node is used without a check.
    eng::Vec2 positionOf(int tag) const { return menu->getChildByTag(tag)->getPosition(); }
    eng::Vec2 centre() const
    {
        const eng::Size field = manager()->contentSize();
        return {field.width / 2, field.height / 2};
    }
    // A finger down and up at a play-field point.
    void tap(eng::Vec2 point)
    {
        // The dispatcher takes touches in scaled coordinates, not in play-field points. With a
        // factor of 2, the point (100, 50) is sent as (200, 100).
        const float scale = float(manager()->scaleFactor());
        eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
        touches.touchBegan(nextTouch, {point.x * scale, point.y * scale});
        touches.touchEnded(nextTouch, {point.x * scale, point.y * scale});
        // Gives the next tap a fresh touch id, so that it cannot be mistaken for a continuation of
        // this one.
        ++nextTouch;
    }
    GameManager* manager() const { return GameManager::sharedGameManager(); }

    GameScene* scene = nullptr;
    PauseLayer* menu = nullptr;
    int nextTouch = 1;
};

// 101 appears here and in both confirmations. 102 is Options, 103 Resume, 104 Restart and 105 End
// Game.
const Tags kMain{101, 102, 103, 104, 105};
const Tags kOptions{201, 202, 203, 204, 205, 206};
// A confirmation keeps the button that asked, 104 here and 105 below, and a second tap on it
// confirms. 302 is the Cancel button both questions share.
const Tags kRestartConfirmation{101, 104, 301, 302};
const Tags kEndGameConfirmation{101, 105, 302, 303};

TEST_F(PauseLayerTest, TheMenuStartsHiddenWithTransparentSwitches)
{
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->getZOrder(), GameScene::kPauseZ);
    // The switches are transparent until the menu is first shown, in addition to the menu itself
    // being hidden.
    EXPECT_EQ(menu->getSoundToggle()->selectedItem()->getOpacity(), 0);
    menu->showPauseMenu();
    EXPECT_EQ(menu->getSoundToggle()->selectedItem()->getOpacity(), 255);
    EXPECT_EQ(menu->getMusicToggle()->selectedItem()->getOpacity(), 255);
}

TEST_F(PauseLayerTest, TheScreensFollowTheirTable)
{
    struct Step {
        void (*tap)(PauseLayer&);
        Tags shown;
    };
    // The rows form one chain: each tap starts from the screen the row before it left, so their
    // order matters. The lambdas capture nothing, which lets them convert to plain function
    // pointers.
    const Step steps[] = {
        {[](PauseLayer& m) { m.optionsButtonTap(nullptr); }, kOptions},
        {[](PauseLayer& m) { m.pausedButtonTap(nullptr); }, kMain},
        {[](PauseLayer& m) { m.restartButtonTap(nullptr); }, kRestartConfirmation},
        {[](PauseLayer& m) { m.cancelButtonTap(nullptr); }, kMain},
        {[](PauseLayer& m) { m.endGameButtonTap(nullptr); }, kEndGameConfirmation},
        {[](PauseLayer& m) { m.cancelButtonTap(nullptr); }, kMain},
        {[](PauseLayer& m) { m.resumeButtonTap(nullptr); }, {}},
    };
    manager()->pause();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(visibleTags(), kMain);
    for (const Step& step : steps) {
        step.tap(*menu);
        // A closed menu is compared as an empty set, because visibleTags() does not look at the
        // menu's own visibility.
        EXPECT_EQ(menu->isVisible() ? visibleTags() : Tags{}, step.shown);
    }
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(PauseLayerTest, ConfirmationsMoveTheirButtonAndTheMainScreenPutsItBack)
{
    const eng::Vec2 c = centre();
    menu->showPauseMenu();
    EXPECT_EQ(positionOf(104), (eng::Vec2{c.x + 38, c.y + 2}));
    EXPECT_EQ(positionOf(105), (eng::Vec2{c.x, c.y - 18}));
    menu->restartButtonTap(nullptr);
    // Restart keeps its column and drops 17 points, from +2 to -15, into one row with Cancel,
    // which mirrors it on the left.
    EXPECT_EQ(positionOf(104), (eng::Vec2{c.x + 38, c.y - 15}));
    EXPECT_EQ(positionOf(302), (eng::Vec2{c.x - 38, c.y - 15}));
    menu->cancelButtonTap(nullptr);
    EXPECT_EQ(positionOf(104), (eng::Vec2{c.x + 38, c.y + 2}));
    menu->endGameButtonTap(nullptr);
    // End Game moves from the middle column to the right of Cancel. It is left there on purpose,
    // without a cancel, so that the next opening has to put it back.
    EXPECT_EQ(positionOf(105), (eng::Vec2{c.x + 38, c.y - 15}));
    // Opening again (the application back in the foreground) shows the main screen.
    menu->showPauseMenu();
    EXPECT_EQ(visibleTags(), kMain);
    EXPECT_EQ(positionOf(105), (eng::Vec2{c.x, c.y - 18}));
}

// Where the platform lets the game end itself (the desktop), Quit stands
// beside End Game on the main screen and only there; a tap on it quits once.
class PauseQuitTest : public PauseLayerTest {
  protected:
    void SetUp() override
    {
        // Installed before the base SetUp() builds the scene, so the menu is created with a way to
        // quit already in place.
        GameManager::sharedGameManager()->setQuitToDesktop([this] { ++quits; });
        PauseLayerTest::SetUp();
    }
    void TearDown() override
    {
        // The manager is shared and outlives this fixture, while the callback holds a pointer to
        // it. It is emptied here so that no later test can call into a destroyed object.
        GameManager::sharedGameManager()->setQuitToDesktop({});
        PauseLayerTest::TearDown();
    }
    bool quitShown() const
    {
        const eng::Node* quit = menu->getChildByTag(PauseLayer::kQuitButtonTag);
        // A menu without the button counts the same as one that hides it.
        return quit != nullptr && quit->isVisible();
    }
    int quits = 0;
};

TEST_F(PauseQuitTest, QuitStandsBesideEndGameOnTheMainScreenOnly)
{
    const eng::Vec2 c = centre();
    manager()->pause();
    EXPECT_TRUE(quitShown());
    EXPECT_EQ(positionOf(PauseLayer::kQuitButtonTag), (eng::Vec2{c.x + 38, c.y - 18}));
    // With Quit present, End Game gives up the middle column and the two stand 38 points either
    // side of it.
    EXPECT_EQ(positionOf(PauseLayer::kEndGameButtonTag), (eng::Vec2{c.x - 38, c.y - 18}));
    struct Step {
        const char* what;
        void (*tap)(PauseLayer&);
        bool quitShown;
    };
    // As a confirmation, End Game sits at (+38, -15), almost on Quit's place at (+38, -18), so
    // Quit has to be hidden while the question is open.
    const Step steps[] = {
        {"options", [](PauseLayer& m) { m.optionsButtonTap(nullptr); }, false},
        {"back", [](PauseLayer& m) { m.pausedButtonTap(nullptr); }, true},
        {"restart?", [](PauseLayer& m) { m.restartButtonTap(nullptr); }, false},
        {"cancel", [](PauseLayer& m) { m.cancelButtonTap(nullptr); }, true},
        {"end game?", [](PauseLayer& m) { m.endGameButtonTap(nullptr); }, false},
        {"cancel", [](PauseLayer& m) { m.cancelButtonTap(nullptr); }, true},
    };
    for (const Step& step : steps) {
        step.tap(*menu);
        EXPECT_EQ(quitShown(), step.quitShown) << step.what;
    }
    // After the last cancel End Game returns to its place beside Quit, not to the middle it has in
    // a menu without Quit.
    EXPECT_EQ(positionOf(PauseLayer::kEndGameButtonTag), (eng::Vec2{c.x - 38, c.y - 18}));
    // None of the callbacks above may have quit. The real touch that follows has to do it exactly
    // once.
    EXPECT_EQ(quits, 0);
    tap({c.x + 38, c.y - 18});
    EXPECT_EQ(quits, 1);
}

TEST_F(PauseLayerTest, JapaneseTitleRowButtonsStepAside)
{
    const eng::Vec2 c = centre();
    EXPECT_EQ(positionOf(102), (eng::Vec2{c.x + 54, c.y + 24}));
    EXPECT_EQ(positionOf(202), (eng::Vec2{c.x - 54, c.y + 24}));
    // The fixture's menu was laid out before this object existed and keeps the normal positions,
    // so a second layer is created under the Japanese locale.
    const JapaneseLocale japanese;
    eng::RefPtr<PauseLayer> layer = PauseLayer::create();
    ASSERT_TRUE(layer);
    // Options moves 7 points further right, to +61, and the Paused button below 11 further left,
    // to -65.
    EXPECT_EQ(layer->getChildByTag(102)->getPosition(), (eng::Vec2{c.x + 54 + 7, c.y + 24}));
    EXPECT_EQ(layer->getChildByTag(202)->getPosition(), (eng::Vec2{c.x - 54 - 11, c.y + 24}));
}

TEST_F(PauseLayerTest, OpeningTwicePausesTheClockAndTheMusicOnce)
{
    manager()->pause();
    manager()->pause();
    EXPECT_TRUE(eng::Director::instance().isPaused());
    // The second call finds the music already paused and must not pause it again, though the pause
    // sound does play for each call.
    EXPECT_EQ(countAudio(eng::AudioEvent::Kind::PauseMusic), 1);
    EXPECT_EQ(effectsPlayed("sfx_pause.wav"), 2);
    EXPECT_EQ(visibleTags(), kMain);

    // Nothing of the game moves while the menu is open.
    const double gameTime = eng::Director::instance().getGameTime();
    const eng::Vec2 shipAt = scene->getLevel()->getChildByTag(0)->getPosition();
    // Steps still run here, but the paused director must not pass any time on to the game.
    runSeconds(5);
    EXPECT_EQ(eng::Director::instance().getGameTime(), gameTime);
    EXPECT_EQ(scene->getLevel()->getChildByTag(0)->getPosition(), shipAt);
    // The level's banner normally leaves after 2.5 s. Its presence after 5 s shows that its timer
    // stood still as well.
    EXPECT_NE(scene->getChildByTag(GameRules::kBannerTag), nullptr);

    menu->resumeButtonTap(nullptr);
    EXPECT_FALSE(eng::Director::instance().isPaused());
    EXPECT_EQ(countAudio(eng::AudioEvent::Kind::ResumeMusic), 1);
    // Two from opening and one from resuming.
    EXPECT_EQ(effectsPlayed("sfx_pause.wav"), 3);
    runSteps(1);
    EXPECT_GT(eng::Director::instance().getGameTime(), gameTime);
}

TEST_F(PauseLayerTest, ThePauseButtonOfTheControllerOpensTheMenuAndItsButtonsAnswerTouches)
{
    auto* controller = dynamic_cast<ControllerLayer*>(scene->getChildByTag(GameRules::kControllerTag));
    ASSERT_NE(controller, nullptr);
    const eng::Vec2 pauseButton = controller->getChildByTag(ControllerLayer::kPauseTag)->getPosition();
    const float scale = float(manager()->scaleFactor());
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    touches.touchBegan(1, {pauseButton.x * scale, pauseButton.y * scale});
    // Unlike tap(), this keeps the finger down for two steps before lifting it. The taps further
    // down need no steps between them, as the menu answers touches while the clock is stopped.
    runSteps(2);
    touches.touchEnded(1, {pauseButton.x * scale, pauseButton.y * scale});
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(eng::Director::instance().isPaused());

    const eng::Vec2 c = centre();
    tap({c.x + 54, c.y + 24}); // Options
    EXPECT_EQ(visibleTags(), kOptions);
    tap({c.x - 54, c.y + 24}); // Paused
    EXPECT_EQ(visibleTags(), kMain);
    tap({c.x - 38, c.y + 2}); // Resume
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(eng::Director::instance().isPaused());
}

TEST_F(PauseLayerTest, ResumingStartsTheLastTrackAgainWhenNoMusicPlays)
{
    menu->showPauseMenu();
    eng::AudioEngine::instance().stopBackgroundMusic();
    // Empties the log after the stop, so the one start counted below can come only from resuming.
    // The track is that of area 2, set in SetUp().
    audio().clear();
    menu->resumeButtonTap(nullptr);
    EXPECT_EQ(countAudio(eng::AudioEvent::Kind::PlayMusic, "bgm_area2.mp4"), 1);
}

TEST_F(PauseLayerTest, CallbacksDoNothingWhileTheMenuIsHidden)
{
    const bool sounds = store().getBool("SoundsEnabled");
    menu->restartButtonTap(nullptr);
    // Called twice, because in an open menu the first call only asks and the second would carry
    // out the restart. End Game gets the same treatment.
    menu->restartButtonTap(nullptr);
    menu->endGameButtonTap(nullptr);
    menu->endGameButtonTap(nullptr);
    menu->optionsButtonTap(nullptr);
    menu->soundToggleButtonTap(menu->getSoundToggle());
    EXPECT_EQ(effectsPlayed(""), 0);
    EXPECT_EQ(manager()->getCurrentScene(), kGameScene);
    EXPECT_EQ(manager()->getCurrentScore(), 1000);
    EXPECT_EQ(store().getBool("SoundsEnabled"), sounds);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(PauseLayerTest, ARestartReturnsToTheLevelStartAndClearsTheFlags)
{
    GameManager* m = manager();
    // Kept only to compare addresses. The restart replaces the level, so this pointer must not be
    // followed afterwards.
    GameLevel* before = scene->getLevel();
    // Everything set from here on differs from what the restart should leave, so no check below
    // can pass by leaving a value alone.
    m->setCurrentScore(5555);
    m->setCurrentLives(1);
    m->setAutofire(true);
    m->setPanicMode(true);
    m->setIntruderAlert(true);
    m->setShuttleFuel(20);
    m->setShuttleShields(30);
    menu->showPauseMenu();

    menu->restartButtonTap(nullptr);
    EXPECT_EQ(m->getCurrentLives(), 1) << "the first tap only asks";
    EXPECT_EQ(scene->getLevel(), before);

    menu->restartButtonTap(nullptr);
    EXPECT_EQ(m->getCurrentLives(), 3);
    EXPECT_EQ(m->getCurrentScore(), 1000);
    EXPECT_FALSE(m->getAutofire());
    EXPECT_FALSE(m->getPanicMode());
    EXPECT_FALSE(m->getIntruderAlert());
    EXPECT_EQ(m->getShuttleFuel(), 100);
    EXPECT_EQ(m->getShuttleShields(), 100);
    // A different level object shows that the level was built anew and not merely reset.
    EXPECT_NE(scene->getLevel(), before);
    ASSERT_NE(scene->getLevel(), nullptr);
    EXPECT_EQ(scene->getLevel()->getArea(), 2);
    EXPECT_EQ(scene->getLevel()->getLevel(), 3);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(eng::Director::instance().isPaused());
    // The new level's banner stored the same restart point again.
    EXPECT_EQ(store().getInt("RestoreScore"), 1000);
    EXPECT_EQ(store().getInt("RestoreLives"), 3);
    EXPECT_EQ(audio().currentMusic(), "bgm_area2.mp4");
    runSteps(2);
    // Checked again after two steps, so that a life taken with a delay by the replaced level would
    // show.
    EXPECT_EQ(m->getCurrentLives(), 3);
}

TEST_F(PauseLayerTest, EndingTheGameStartsAFreshOneAtTheTitle)
{
    GameManager* m = manager();
    m->setCurrentScore(8000);
    m->setPanicMode(true);
    m->setIntruderAlert(true);
    menu->showPauseMenu();
    menu->endGameButtonTap(nullptr);
    EXPECT_EQ(m->getCurrentScene(), kGameScene) << "the first tap only asks";
    EXPECT_EQ(m->getCurrentScore(), 8000);

    menu->endGameButtonTap(nullptr);
    // The game scene has been left, so the checks from here on use the manager, the store and the
    // director, not the fixture's scene or menu pointers.
    EXPECT_EQ(m->getCurrentScene(), kTitleScene);
    EXPECT_EQ(m->getCurrentScore(), 0);
    // A fresh game has 5 lives and starts at 1-1, unlike a restart, which goes back to the stored
    // 3 lives and area 2-3.
    EXPECT_EQ(m->getCurrentLives(), 5);
    EXPECT_EQ(m->getCurrentAreaA(), 1);
    EXPECT_EQ(m->getCurrentAreaB(), 1);
    EXPECT_FALSE(m->getPanicMode());
    EXPECT_FALSE(m->getIntruderAlert());
    EXPECT_TRUE(store().getBool("GameOver"));
    EXPECT_FALSE(eng::Director::instance().isPaused());
}

TEST_F(PauseLayerTest, SwitchingMusicOffSilencesTheTrackAtOnceAndIsRemembered)
{
    menu->showPauseMenu();
    menu->optionsButtonTap(nullptr);
    eng::MenuItemToggle* music = menu->getMusicToggle();
    // Index 0 is the "on" state, so the first activation switches the music off and the second one
    // on again.
    ASSERT_EQ(music->getSelectedIndex(), 0u);
    music->activate();
    EXPECT_FALSE(store().getBool("MusicEnabled"));
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    // Reopening the store reads the flag back from disk, which shows that it was saved at once and
    // not only held in memory.
    store().openAt(storeDir().string());
    EXPECT_FALSE(store().getBool("MusicEnabled"));

    music->activate();
    EXPECT_TRUE(store().getBool("MusicEnabled"));
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    // One for opening the options and one for each of the two switches.
    EXPECT_EQ(effectsPlayed("sfx_button_tap.wav"), 3);
}

TEST_F(PauseLayerTest, SwitchingSoundsOffOnlyChangesTheStoredFlagAndReopeningShowsIt)
{
    menu->showPauseMenu();
    menu->optionsButtonTap(nullptr);
    menu->getSoundToggle()->activate();
    EXPECT_FALSE(store().getBool("SoundsEnabled"));
    store().openAt(storeDir().string());
    EXPECT_FALSE(store().getBool("SoundsEnabled"));
    // The music volume must not react to the sound switch.
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    // The tap sound of the switch itself still played; the next one does not.
    EXPECT_EQ(effectsPlayed("sfx_button_tap.wav"), 2);
    menu->pausedButtonTap(nullptr);
    EXPECT_EQ(effectsPlayed("sfx_button_tap.wav"), 2);

    menu->resumeButtonTap(nullptr);
    menu->showPauseMenu();
    // Index 1 is "off". Reopening sets each switch from its stored flag, so sounds show off while
    // music stays on at 0.
    EXPECT_EQ(menu->getSoundToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(menu->getMusicToggle()->getSelectedIndex(), 0u);
}

} // namespace
