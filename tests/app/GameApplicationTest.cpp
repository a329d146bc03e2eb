// Start-up, the first-run settings, and leaving and re-entering the
// foreground on the loading, title and game scenes.
#include "support/GameTestFixture.h"

#include "app/GameApplication.h"
#include "audio/AudioEngine.h"

#include <string>
#include <vector>

namespace {

using Kind = eng::AudioEvent::Kind;

// Drives the application's life-cycle calls directly and judges them by the audio events recorded,
// the store and the director's state. Googletest builds a new fixture object for each test, so
// `app` is new each time as well.
class GameApplicationTest : public GameTestFixture {
  protected:
    GameManager& gm() { return *GameManager::sharedGameManager(); }

    // Counts the recorded events of one kind; with no file given, events for any file count. Each
    // comparison adds 0 or 1.
    int count(Kind kind, const std::string& file = {})
    {
        int n = 0;
        for (const eng::AudioEvent& e : audio().events())
            n += e.kind == kind && (file.empty() || e.file == file);
        return n;
    }

    // Shows `scene` with "bgm_title.mp4" as the stored track and the music
    // either playing or stopped, then records from a clean slate.
    void enterScene(SceneTypes scene, bool musicPlaying)
    {
        // Both switches are turned on first, so a test that expects no music event does not get
        // that result from a switched-off setting.
        store().setBool("SoundsEnabled", true);
        store().setBool("MusicEnabled", true);
        gm().runSceneWithID(scene);
        runSteps(1);
        gm().playBackgroundTrack("bgm_title.mp4");
        // The track is started even for the stopped case, then stopped: its name stays stored
        // while nothing plays.
        if (!musicPlaying) eng::AudioEngine::instance().stopBackgroundMusic();
        // Drops the events that entering the scene and starting the track caused, so the counts in
        // a test begin at zero.
        audio().clear();
    }

    GameApplication app;
};

// A bool default is carried as 0 or 1 in `value`; `isBool` picks the setter and getter to use.
struct StoredDefault {
    std::string key;
    bool isBool;
    int value;
};

// Every first-run setting in the order it must be written.
std::vector<StoredDefault> firstRunDefaults()
{
    std::vector<StoredDefault> defaults = {
        {"RestoreAreaA", false, 1}, {"RestoreAreaB", false, 1}, {"RestoreScore", false, 0},
        {"RestoreLives", false, 5}, {"GameOver", true, 1},      {"Initialized", true, 1},
        {"SoundsEnabled", true, 1}, {"MusicEnabled", true, 1},  {"LevelSelectPage", false, 0},
    };
    // Adds 32 keys, "Area1-1" to "Area8-4", after the nine above: 41 in all.
    for (int area = 1; area <= 8; ++area)
        for (int level = 1; level <= 4; ++level)
            defaults.push_back({"Area" + std::to_string(area) + "-" + std::to_string(level), false, 0});
    return defaults;
}

TEST_F(GameApplicationTest, FirstRunWritesEveryDefaultInOrderAndFlushed)
{
    GameApplication::loadDefaults();
    // Reload from the file: every default must have reached it.
    store().openAt(storeDir().string());
    for (const StoredDefault& d : firstRunDefaults()) {
        SCOPED_TRACE(d.key);
        // Checked before the value because most defaults are 0, and reading a 0 need not prove
        // that the key was written.
        ASSERT_TRUE(store().hasKey(d.key));
        if (d.isBool)
            EXPECT_EQ(store().getBool(d.key), d.value != 0);
        else
            EXPECT_EQ(store().getInt(d.key), d.value);
    }

    // The settings file keeps keys in the order they were first written.
    const eng::PlistValue file = eng::PlistValue::readFile(store().filePath());
    std::vector<std::string> written;
    for (const auto& entry : file.entries())
        written.push_back(entry.first);
    std::vector<std::string> expected;
    for (const StoredDefault& d : firstRunDefaults())
        expected.push_back(d.key);
    // Comparing the whole lists catches a missing key, an extra one and two in the wrong order
    // alike.
    EXPECT_EQ(written, expected);
}

TEST_F(GameApplicationTest, LaterRunsKeepStoredValuesAndFillOnlyKeysACutShortFirstRunMissed)
{
    // A first run that stopped right after writing "Initialized".
    for (const StoredDefault& d : firstRunDefaults()) {
        // Stops before this key is written, so the store holds the first six keys and
        // loadDefaults() has the other 35 to fill in.
        if (d.key == "SoundsEnabled") break;
        if (d.isBool)
            store().setBool(d.key, d.value != 0);
        else
            store().setInt(d.key, d.value);
    }
    // Differs from the default of 0, so a default written over it would show.
    store().setInt("RestoreScore", 1234);
    store().flush();

    GameApplication::loadDefaults();
    store().openAt(storeDir().string());
    EXPECT_EQ(store().getInt("RestoreScore"), 1234);
    EXPECT_TRUE(store().getBool("SoundsEnabled"));
    EXPECT_TRUE(store().getBool("MusicEnabled"));
    EXPECT_TRUE(store().hasKey("Area8-4"));

    // Now the store is complete and this value is the opposite of its default; another run must
    // leave it alone.
    store().setBool("SoundsEnabled", false);
    GameApplication::loadDefaults();
    EXPECT_FALSE(store().getBool("SoundsEnabled"));
}

// A store that lost "Initialized" still holds the player's progress: only
// the keys it lacks are written.
TEST_F(GameApplicationTest, AStoreWithoutInitializedKeepsItsValuesAndGetsOnlyTheMissingKeys)
{
    // These four values all differ from their first-run defaults (0, 1, true and true), so any
    // that is overwritten fails below.
    store().setInt("Area1-1", 3);
    store().setInt("RestoreAreaA", 4);
    store().setBool("SoundsEnabled", false);
    store().setBool("GameOver", false);
    store().flush();

    GameApplication::loadDefaults();
    // Pending writes must finish before the store is opened again, as the checks are about what
    // reached the file.
    store().waitForWrites();
    store().openAt(storeDir().string());
    EXPECT_EQ(store().getInt("Area1-1"), 3);
    EXPECT_EQ(store().getInt("RestoreAreaA"), 4);
    EXPECT_FALSE(store().getBool("SoundsEnabled"));
    EXPECT_FALSE(store().getBool("GameOver"));
    EXPECT_TRUE(store().getBool("Initialized"));
    EXPECT_EQ(store().getInt("RestoreLives"), 5);
    EXPECT_TRUE(store().hasKey("Area8-4"));
}

TEST_F(GameApplicationTest, LaunchWritesDefaultsSetsTheFrameRateAndStartsLoading)
{
    // Starts from a different interval, so the 1/60 read back below must have been set by the
    // launch.
    eng::Director::instance().setAnimationInterval(0.5);
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(store().getBool("Initialized"));
    EXPECT_DOUBLE_EQ(eng::Director::instance().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(gm().getCurrentScene(), kLoadingScene);
}

TEST_F(GameApplicationTest, BackgroundPausesTheMusicAndTheFrameLoop)
{
    enterScene(kTitleScene, true);
    app.applicationDidEnterBackground();
    EXPECT_EQ(count(Kind::PauseMusic), 1);
    EXPECT_FALSE(eng::Director::instance().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::instance().isAnimating());
}

TEST_F(GameApplicationTest, ForegroundOnLoadingResumesButNeverStartsTheStoredTrack)
{
    // Same set-up as the title test that expects the track to be played again; only the scene
    // differs, so the scene alone decides.
    enterScene(kLoadingScene, false);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(count(Kind::ResumeMusic), 1);
    EXPECT_EQ(count(Kind::PlayMusic), 0);
}

TEST_F(GameApplicationTest, ForegroundOnTitleRestartsStoppedMusicFromTheStore)
{
    enterScene(kTitleScene, false);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(count(Kind::ResumeMusic), 1);
    // The file name is part of the count: the track played must be the one enterScene() stored,
    // and it must be played just once.
    EXPECT_EQ(count(Kind::PlayMusic, "bgm_title.mp4"), 1);
    EXPECT_TRUE(audio().currentMusicLoops());
}

TEST_F(GameApplicationTest, ForegroundOnTitleLeavesPlayingMusicAlone)
{
    enterScene(kTitleScene, true);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(count(Kind::ResumeMusic), 1);
    // The track was already started before enterScene() cleared the events, so a count of zero
    // means it was not started a second time.
    EXPECT_EQ(count(Kind::PlayMusic), 0);
}

TEST_F(GameApplicationTest, ForegroundWithNoStoredTrackStartsNothing)
{
    enterScene(kTitleScene, false);
    // Must come after enterScene(), which stores a track name of its own.
    store().setString("CurrentBGM", "");
    app.applicationWillEnterForeground();
    EXPECT_EQ(count(Kind::PlayMusic), 0);
}

TEST_F(GameApplicationTest, ForegroundInTheGamePausesAndKeepsTheMusicPaused)
{
    enterScene(kGameScene, true);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    // The pause sound is the evidence that coming back opened the pause. Music was playing on
    // entry, so the two zero counts below show that nothing set it going again behind the menu.
    EXPECT_EQ(count(Kind::PlayEffect, "sfx_pause.wav"), 1);
    EXPECT_EQ(count(Kind::ResumeMusic), 0);
    EXPECT_EQ(count(Kind::PlayMusic), 0);
}

} // namespace
