// Watching a replay with the real scenes: the replay plays as recorded
// whatever the viewer presses, nothing of it stays in the player's store or
// game, and the watch controls change how many steps a frame runs.
#include "scenes/ScenesFixture.h"

#include "core/Random.h"
#include "manager/GameRules.h"
#include "manager/Progress.h"
#include "player/ControllerLayer.h"
#include "replay/ReplayRecorder.h"
#include "scenes/RecordsLayer.h"
#include "scenes/ReplayWatch.h"
#include "scenes/ReplaysLayer.h"
#include "ui/PauseLayer.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace {

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

class ReplayWatchTest : public ScenesFixture {
  protected:
    // A run of 3-2, a level this player has never opened: the ship thrusts
    // and turns for four seconds. The store is left as before it.
    Replay recordRun()
    {
        ReplayRecorder recorder;
        recorder.attach();
        manager()->setCurrentAreaA(3);
        manager()->setCurrentAreaB(2);
        start(kGameScene);
        runSteps(1);
        eng::KeyboardControls& keys = eng::KeyboardControls::instance();
        keys.keyDown("Up");
        runSeconds(1.5);
        keys.keyDown("Left");
        runSeconds(1);
        keys.keyUp("Left");
        keys.keyUp("Up");
        runSeconds(1.5);
        std::optional<Replay> run = recorder.current();
        recorder.detach();
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        store().openAt(storeDir().string());
        return run.value_or(Replay{});
    }

    // A run of 3-2 played by touch in `window`: a thumb holds the d-pad to
    // the left while a finger holds thrust, then the pause button, "End
    // game" and its confirmation end the game. Returns the run as the
    // recorder hands it on at its end.
    Replay recordTouchRun(eng::Size window)
    {
        eng::Director::instance().setWinSizeInPixels(window);
        std::optional<Replay> finished;
        ReplayRecorder recorder;
        recorder.setRunFinished([&finished](const Replay& run) { finished = run; });
        recorder.attach();
        manager()->setCurrentAreaA(3);
        manager()->setCurrentAreaB(2);
        start(kGameScene);
        runSteps(1);
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        auto* controls = dynamic_cast<ControllerLayer*>(scene->getChildByTag(GameRules::kControllerTag));
        auto* menu = dynamic_cast<PauseLayer*>(scene->getChildByTag(GameRules::kPauseTag));
        if (controls == nullptr || menu == nullptr) {
            ADD_FAILURE() << "the game scene has its controls and pause menu";
            return {};
        }
        eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
        const eng::Vec2 left = worldOf(controls->getChildByTag(ControllerLayer::kDpadTag)) + eng::Vec2{-30, 0};
        const eng::Vec2 thrust = worldOf(controls->getChildByTag(ControllerLayer::kThrustTag));
        touches.touchBegan(1, thrust);
        runSeconds(1);
        touches.touchBegan(2, left);
        runSeconds(0.7);
        touches.touchEnded(2, left);
        runSeconds(0.8);
        touches.touchEnded(1, thrust);
        runSeconds(1.2);
        const eng::Vec2 pause = worldOf(controls->getChildByTag(ControllerLayer::kPauseTag));
        touches.touchBegan(3, pause);
        runSteps(2);
        touches.touchEnded(3, pause);
        runSteps(20);
        EXPECT_TRUE(menu->isVisible()) << "the pause button opened the menu";
        for (int confirm = 0; confirm < 2; ++confirm) {
            // "End game", then the same button as "End the game?"'s yes.
            tap(menu->getChildByTag(PauseLayer::kEndGameButtonTag));
            runSteps(20);
        }
        recorder.detach();
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        store().openAt(storeDir().string());
        EXPECT_TRUE(finished.has_value()) << "the run ended from the pause menu";
        return finished.value_or(Replay{});
    }
    static eng::Vec2 worldOf(const eng::Node* node)
    {
        if (node == nullptr || node->getParent() == nullptr) return {};
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    // Plays frames as the platform does until the watch has ended.
    void watchToTheEnd(const ReplayWatch& watch, int maxFrames = 2000)
    {
        for (int i = 0; i < maxFrames && watch.isWatching(); ++i)
            eng::Director::instance().runFrame(1.0 / 60.0);
    }
};

TEST_F(ReplayWatchTest, NothingOfAWatchedRunReachesTheStoreOrTheGame)
{
    const Replay run = recordRun();
    ASSERT_FALSE(run.segments.empty());
    start(kTitleScene);
    runSteps(2);
    store().flush();
    const std::filesystem::path file = storeDir() / "settings.plist";
    const std::string before = fileBytes(file);
    ASSERT_FALSE(before.empty());
    const eng::Random::State random = eng::Random::instance().state();
    const GameState state = manager()->getState();

    eng::RefPtr<ReplayWatch> watch = ReplayWatch::start(run);
    ASSERT_TRUE(watch);
    runSteps(1);
    EXPECT_EQ(manager()->getCurrentScene(), kGameScene);
    EXPECT_EQ(manager()->getCurrentAreaA(), 3);
    // While it plays, what the level writes (its restart point, "GameOver")
    // goes to the scratch store.
    runSeconds(1);
    EXPECT_TRUE(store().isSetAside());
    watchToTheEnd(*watch);

    EXPECT_TRUE(watch->getPlayer().reachedEnd());
    EXPECT_EQ(manager()->getCurrentScene(), kReplaysScene);
    EXPECT_FALSE(store().isSetAside());
    EXPECT_FALSE(Progress().isOpen(3, 2));
    EXPECT_EQ(manager()->getCurrentAreaA(), state.currentAreaA);
    EXPECT_EQ(manager()->getCurrentScore(), state.currentScore);
    EXPECT_EQ(eng::Random::instance().state(), random);
    store().flush();
    EXPECT_EQ(fileBytes(file), before);
}

TEST_F(ReplayWatchTest, TheViewersOwnInputNeverReachesTheGame)
{
    const Replay run = recordRun();
    eng::RefPtr<ReplayWatch> watch = ReplayWatch::start(run);
    ASSERT_TRUE(watch);
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    for (int frame = 0; frame < 200 && watch->isWatching(); ++frame) {
        // Keys that would fly the ship, a finger on the play field.
        if (frame % 20 == 5) keys.keyDown("Right");
        if (frame % 20 == 15) keys.keyUp("Right");
        if (frame % 30 == 7) touches.touchBegan(9, {300, 200});
        if (frame % 30 == 9) touches.touchEnded(9, {300, 200});
        eng::Director::instance().runFrame(1.0 / 60.0);
    }
    watchToTheEnd(*watch);
    EXPECT_TRUE(watch->getPlayer().reachedEnd()) << watch->getPlayer().divergence()->what;
}

TEST_F(ReplayWatchTest, ControlsSetTheStepsAFrameRunsAndLeaveEnds)
{
    const Replay run = recordRun();
    eng::RefPtr<ReplayWatch> watch = ReplayWatch::start(run);
    ASSERT_TRUE(watch);
    eng::Director& director = eng::Director::instance();
    struct Case {
        const char* key;
        bool paused;
        int stepsAFrame;
    };
    const Case cases[] = {
        {"f", false, 2}, {"f", false, 4}, {"f", false, 8}, {"space", true, 0}, {"space", false, 8}, {"f", false, 1},
    };
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(watch->isPaused(), c.paused) << c.key;
        const std::uint64_t before = director.getTotalSteps();
        director.runFrame(1.0 / 60.0 + 1e-9);
        EXPECT_EQ(director.getTotalSteps() - before, std::uint64_t(c.stepsAFrame)) << c.key;
    }
    press("Escape");
    EXPECT_FALSE(watch->isWatching());
    EXPECT_EQ(director.getSpeed(), 1);
    runSteps(1);
    EXPECT_EQ(manager()->getCurrentScene(), kReplaysScene);
}

// The game's own recorder hears nothing of a watched replay: no run is kept
// or left open, and it records again once the watch is over.
TEST_F(ReplayWatchTest, TheGamesRecorderDoesNotRecordAWatchedReplay)
{
    const Replay run = recordRun();
    GameApplication app;
    app.setRecording(true);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(app.replayRecorder(), nullptr);
    runSteps(2);
    eng::RefPtr<ReplayWatch> watch = ReplayWatch::start(run);
    ASSERT_TRUE(watch);
    EXPECT_FALSE(app.replayRecorder()->attached());
    watchToTheEnd(*watch);
    EXPECT_TRUE(watch->getPlayer().reachedEnd());
    EXPECT_TRUE(app.replayRecorder()->attached());
    EXPECT_FALSE(app.replayRecorder()->current().has_value());
    EXPECT_TRUE(app.replayLibrary()->list().empty());
    // The player's next game is recorded.
    start(kGameScene);
    runSteps(2);
    EXPECT_TRUE(app.replayRecorder()->current().has_value());
    app.replayRecorder()->detach();
}

TEST_F(ReplayWatchTest, AFileThatIsNoReplayIsRefusedWithAReason)
{
    const std::filesystem::path path = storeDir() / "not-a-replay.replay";
    std::ofstream(path) << "hello";
    std::string error;
    EXPECT_FALSE(ReplaysLayer::watchFile(path.string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(manager()->isWatching());
}

// Touches land on the play-field point they were made on whatever the
// magnification of the watching window: the phone's own window is watched at
// a smaller whole scale than it was played at (its field is played slightly
// cropped), other windows at others.
TEST_F(ReplayWatchTest, TouchesLandWhereTheyWereMadeInAnyWatchingWindow)
{
    const eng::Size phone{2532, 1170};
    const Replay run = recordTouchRun(phone);
    ASSERT_EQ(run.segments.size(), 1u);
    ASSERT_TRUE(run.end.left);
    ASSERT_GE(run.segments.front().checks.size(), 4u);
    struct Case {
        eng::Size window;
        int watchedScale; // the field played at 7
    };
    const Case cases[] = {{phone, 6}, {{1280, 720}, 3}, {{3840, 2160}, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.window.width)) + "x" + std::to_string(int(c.window.height)));
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        eng::Director::instance().setWinSizeInPixels(c.window);
        start(kReplaysScene);
        runSteps(1);
        eng::RefPtr<ReplayWatch> watch = ReplayWatch::start(run);
        ASSERT_TRUE(watch);
        runSteps(1);
        EXPECT_EQ(manager()->scaleFactor(), c.watchedScale);
        watchToTheEnd(*watch);
        const ReplayPlayer& player = watch->getPlayer();
        EXPECT_TRUE(player.reachedEnd()) << (player.divergence() ? player.divergence()->what : "still playing");
        EXPECT_EQ(player.step(), run.totalSteps());
        EXPECT_EQ(manager()->getCurrentScene(), kReplaysScene);
    }
}

// The Records screen goes back where it went before a watch it started.
TEST_F(ReplayWatchTest, RecordsBackGoesWhereItWentBeforeTheWatch)
{
    const Replay run = recordRun();
    for (const SceneTypes openedFrom : {kLevelSelectScene, kTitleScene}) {
        SCOPED_TRACE(GameManager::formatSceneTypeToString(openedFrom));
        start(openedFrom);
        runSteps(1);
        start(kRecordsScene);
        runSteps(1);
        eng::RefPtr<ReplayWatch> watch = ReplayWatch::start(run, kRecordsScene);
        ASSERT_TRUE(watch);
        watchToTheEnd(*watch);
        ASSERT_TRUE(watch->getPlayer().reachedEnd());
        runSteps(1);
        RecordsLayer* records = layer<RecordsLayer>();
        ASSERT_NE(records, nullptr);
        records->backButtonTap();
        EXPECT_EQ(manager()->getCurrentScene(), openedFrom);
    }
}

// The screen a watch returns to sounds as it did before: its own track from
// its start if the watch played others, and silence if it had none (a watch
// begun from a link, before any screen played music).
TEST_F(ReplayWatchTest, TheScreenReturnedToHasTheMusicItHadBefore)
{
    const Replay run = recordRun();
    struct Case {
        const char* name;
        std::vector<const char*> playedBefore; // the last one plays when the watch begins
    };
    const Case cases[] = {
        {"no music", {}},
        // The first track of the program is not the one playing.
        {"the title's", {"bgm_story_title.mp4", "bgm_title.mp4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        manager()->stopBackgroundTrack();
        for (const char* track : c.playedBefore)
            manager()->playBackgroundTrack(track);
        start(kReplaysScene);
        runSteps(1);
        eng::RefPtr<ReplayWatch> watch = ReplayWatch::start(run);
        ASSERT_TRUE(watch);
        runSeconds(1);
        ASSERT_TRUE(audio().isBackgroundMusicPlaying()) << "the level plays its music";
        watchToTheEnd(*watch);
        runSeconds(1);
        EXPECT_EQ(manager()->getCurrentScene(), kReplaysScene);
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), !c.playedBefore.empty());
        if (!c.playedBefore.empty()) {
            EXPECT_EQ(audio().currentMusic(), c.playedBefore.back());
        }
    }
}
