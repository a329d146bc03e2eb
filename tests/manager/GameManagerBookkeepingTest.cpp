// The game counters and the bookkeeping calls of play: deaths, extra lives,
// rescued astronauts, starting a fresh game, pausing.
#include "support/GameTestFixture.h"

#include "audio/RecordingAudioEngine.h"
#include "level/GameLevel.h"
#include "level/GameScene.h"

#include <string>

namespace {

// Each case drives the shared GameManager and reads the outcome from its getters, from the user
// store or from the recorded audio events. The scene cases also step the director and inspect the
// running GameScene.
class GameManagerBookkeepingTest : public GameTestFixture {
  protected:
    GameManager& gm() { return *GameManager::sharedGameManager(); }

    // Reloads the store from its file: only flushed writes survive.
    eng::UserStore& reloadedStore()
    {
        store().openAt(storeDir().string());
        return store();
    }

    // Counts over the whole recorded log, so a test that expects an exact number clears the log
    // first. The name must match in full, extension included; each match adds 1 through the
    // bool-to-int conversion.
    int effectsPlayed(const std::string& file)
    {
        int n = 0;
        for (const eng::AudioEvent& e : audio().events())
            n += e.kind == eng::AudioEvent::Kind::PlayEffect && e.file == file;
        return n;
    }
};

TEST_F(GameManagerBookkeepingTest, StartsWithTheValuesOfAFreshRun)
{
    EXPECT_EQ(gm().getShuttleFuel(), 100);
    EXPECT_EQ(gm().getShuttleShields(), 100);
    EXPECT_EQ(gm().getCurrentAreaA(), 1);
    EXPECT_EQ(gm().getCurrentAreaB(), 1);
    EXPECT_EQ(gm().getCurrentLives(), 5);
    EXPECT_EQ(gm().getCurrentScore(), 0);
    EXPECT_EQ(gm().getCurrentAstronauts(), 0);
    EXPECT_FALSE(gm().getAutofire());
    EXPECT_FALSE(gm().getPanicMode());
    EXPECT_FALSE(gm().getIntruderAlert());
    EXPECT_FALSE(gm().getShowBossLife());
    EXPECT_EQ(gm().getBossLife(), 0);
    EXPECT_FALSE(gm().getStorySkipped());
    // No track is a null pointer here, not an empty string, so code that reads the name has to
    // test for it.
    EXPECT_EQ(gm().getCurrentTrackName(), nullptr);
    EXPECT_EQ(gm().getPreviousTrackName(), nullptr);
    EXPECT_TRUE(gm().getListOfSoundEffectFiles().isNull());
    EXPECT_EQ(gm().getCurrentScene(), kNoSceneUninitialized);
    EXPECT_FALSE(gm().isGaming());
}

TEST_F(GameManagerBookkeepingTest, SettersStoreValuesUnclamped)
{
    // 42 lies above the cap of nine that register1UP keeps; the cap belongs to that call and not
    // to the setter.
    gm().setCurrentLives(42);
    gm().setShuttleFuel(-7);
    // Five billion does not fit in 32 bits (the unsigned maximum is 4,294,967,295), so this fails
    // if the score is narrowed anywhere between setter and getter.
    gm().setCurrentScore(5'000'000'000LL);
    EXPECT_EQ(gm().getCurrentLives(), 42);
    EXPECT_EQ(gm().getShuttleFuel(), -7);
    EXPECT_EQ(gm().getCurrentScore(), 5'000'000'000LL);
}

TEST_F(GameManagerBookkeepingTest, TwoDeathsFromOneSpareLifeEndTheGameOnTheSecond)
{
    gm().setCurrentLives(1);
    gm().setAutofire(true);
    // Spends the last spare life: lives go from 1 to 0, autofire is lost, and the death flag is
    // already flushed, since it survives the reload.
    gm().registerDeath();
    EXPECT_EQ(gm().getCurrentLives(), 0);
    EXPECT_FALSE(gm().getAutofire());
    EXPECT_TRUE(reloadedStore().getBool("CurrentAreaDeath"));

    // The second death takes the game-over path, which restores the music.
    store().setBool("MusicEnabled", true);
    // Muting first gives the volume check something to detect: a final volume of 1.0 then has to
    // come from the game-over path.
    gm().muteBackgroundMusic();
    gm().registerDeath();
    EXPECT_EQ(gm().getCurrentLives(), 0);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
}

// Autofire is lost only when a life is actually spent. With 0 lives the same call leaves the flag
// on, unlike the first death from 1 life in the test above.
TEST_F(GameManagerBookkeepingTest, DeathWithNoSpareLifeKeepsAutofire)
{
    gm().setCurrentLives(0);
    gm().setAutofire(true);
    gm().registerDeath();
    EXPECT_EQ(gm().getCurrentLives(), 0);
    EXPECT_TRUE(gm().getAutofire());
}

TEST_F(GameManagerBookkeepingTest, ExtraLifeCapsAtNineAndAlwaysPlaysItsSound)
{
    store().setBool("SoundsEnabled", true);
    struct Case {
        int before, after;
    };
    // 0 to 1 is the plain case, 8 to 9 reaches the cap, and 9 to 9 shows that the cap holds while
    // the sound is still played.
    for (const Case c : {Case{0, 1}, Case{8, 9}, Case{9, 9}}) {
        SCOPED_TRACE(c.before);
        // The log is cleared in every round, otherwise the expected count of 1 would grow to 2 and
        // 3.
        audio().clear();
        gm().setCurrentLives(c.before);
        gm().register1UP();
        EXPECT_EQ(gm().getCurrentLives(), c.after);
        EXPECT_EQ(effectsPlayed("sfx_1up.wav"), 1);
    }
}

TEST_F(GameManagerBookkeepingTest, EighthAstronautMarksTheLevelAllSavedOnce)
{
    // Seven rescues stay one short of the limit, so the flag must still be unset in the file.
    for (int i = 0; i < 7; ++i)
        gm().registerAstronaut();
    EXPECT_FALSE(reloadedStore().getBool("CurrentAreaSavedAll"));

    gm().registerAstronaut();
    EXPECT_EQ(gm().getCurrentAstronauts(), 8);
    EXPECT_TRUE(reloadedStore().getBool("CurrentAreaSavedAll"));

    // Clearing the flag by hand exposes a second write: if the ninth rescue set it again, it would
    // read true. The flag is therefore tied to the count reaching exactly 8, not to 8 or more.
    store().setBool("CurrentAreaSavedAll", false);
    gm().registerAstronaut();
    EXPECT_EQ(gm().getCurrentAstronauts(), 9);
    // Read from the open store without a reload, because reloading could bring back the true that
    // the eighth rescue flushed.
    EXPECT_FALSE(store().getBool("CurrentAreaSavedAll"));
}

TEST_F(GameManagerBookkeepingTest, ResetStartsAFreshGameButLeavesFuelShieldsAndScene)
{
    // Everything is moved off its starting value first, so that both outcomes show: lives go from
    // 2 back to 5, while fuel stays at 12 instead of returning to 100.
    gm().runSceneWithID(kTitleScene);
    gm().setCurrentAreaA(6);
    gm().setCurrentAreaB(3);
    gm().setCurrentLives(2);
    gm().setCurrentScore(123456);
    gm().setCurrentAstronauts(4);
    gm().setAutofire(true);
    gm().setShuttleFuel(12);
    gm().setShuttleShields(34);
    // Starts as false, so the true read back at the end must have been written and flushed by
    // resetVariables.
    store().setBool("GameOver", false);

    gm().resetVariables();

    EXPECT_EQ(gm().getCurrentAreaA(), 1);
    EXPECT_EQ(gm().getCurrentAreaB(), 1);
    EXPECT_EQ(gm().getCurrentLives(), 5);
    EXPECT_EQ(gm().getCurrentScore(), 0);
    EXPECT_EQ(gm().getCurrentAstronauts(), 0);
    EXPECT_FALSE(gm().getAutofire());
    EXPECT_EQ(gm().getShuttleFuel(), 12);
    EXPECT_EQ(gm().getShuttleShields(), 34);
    EXPECT_EQ(gm().getCurrentScene(), kTitleScene);
    EXPECT_TRUE(reloadedStore().getBool("GameOver"));
}

TEST_F(GameManagerBookkeepingTest, PauseOutsideTheGameDoesNothing)
{
    // Sounds are switched on so that the silence below comes from the scene and not from the sound
    // setting.
    store().setBool("SoundsEnabled", true);
    for (SceneTypes scene : {kNoSceneUninitialized, kLoadingScene, kTitleScene, kLevelSelectScene}) {
        SCOPED_TRACE(scene);
        gm().runSceneWithID(scene);
        // Cleared after the scene change, so that whatever entering the scene recorded is not
        // taken for an effect of pause.
        audio().clear();
        gm().pause();
        EXPECT_TRUE(audio().events().empty());
    }
}

TEST_F(GameManagerBookkeepingTest, PauseInTheGamePlaysThePauseSound)
{
    store().setBool("SoundsEnabled", true);
    gm().runSceneWithID(kGameScene);
    audio().clear();
    gm().pause();
    EXPECT_EQ(effectsPlayed("sfx_pause.wav"), 1);
}

TEST_F(GameManagerBookkeepingTest, EnteringTheGameSwitchesAutofireOffOtherScenesDoNot)
{
    gm().setAutofire(true);
    gm().runSceneWithID(kTitleScene);
    EXPECT_TRUE(gm().getAutofire());
    gm().runSceneWithID(kGameScene);
    EXPECT_FALSE(gm().getAutofire());
    EXPECT_TRUE(gm().isGaming());
}

TEST_F(GameManagerBookkeepingTest, GameSceneCoversTheWindowWithTheMagnifiedPlayField)
{
    // With a scale of 4, 1136 x 640 pixels make a play field of 284 x 160 points. Anchor and
    // position at the origin let the magnified field cover the window exactly.
    eng::Director::instance().setWinSizeInPixels({1136, 640});
    gm().runSceneWithID(kGameScene);
    runSteps(1);
    auto* game = dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene());
    ASSERT_NE(game, nullptr);
    EXPECT_FLOAT_EQ(game->getScale(), 4.0f);
    EXPECT_EQ(game->getContentSize(), (eng::Size{284, 160}));
    EXPECT_EQ(game->getAnchorPoint(), (eng::Vec2{0, 0}));
    EXPECT_EQ(game->getPosition(), (eng::Vec2{0, 0}));
}

// The metrics are fixed when a scene is run, not when the window changes. After the resize the
// field is still 320 x 180; running the next scene gives 1024 / 4 = 256 by 768 / 4 = 192, and this
// shape counts as iPad.
TEST_F(GameManagerBookkeepingTest, AResizedWindowKeepsTheSceneMetricsUntilTheNextScene)
{
    gm().runSceneWithID(kGameScene);
    runSteps(1);
    eng::Director::instance().setWinSizeInPixels({1024, 768});
    // Objects made later in this scene share the play field it was built on.
    EXPECT_EQ(gm().scaleFactor(), 4);
    EXPECT_EQ(gm().contentSize(), (eng::Size{320, 180}));
    EXPECT_FALSE(gm().isiPad());

    gm().runSceneWithID(kGameScene);
    runSteps(1);
    EXPECT_EQ(gm().contentSize(), (eng::Size{256, 192}));
    EXPECT_TRUE(gm().isiPad());
    EXPECT_EQ(eng::Director::instance().getRunningScene()->getContentSize(), (eng::Size{256, 192}));
}

TEST_F(GameManagerBookkeepingTest, LastDeathRunsTheGameOverSequenceOfTheGameScene)
{
    gm().runSceneWithID(kGameScene);
    runSteps(1);
    auto* game = dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->getLevel(), nullptr);

    // With no spare life left, a single death goes straight to the game-over path.
    gm().setCurrentLives(0);
    gm().registerDeath();
    // The two checks bracket the removal of the level: still there after 1.9 s, gone after 2.1 s.
    // The scene itself stays, so the game pointer remains usable and isGaming is still true.
    runSeconds(1.9);
    EXPECT_NE(game->getLevel(), nullptr);
    runSeconds(0.2);
    EXPECT_EQ(game->getLevel(), nullptr);
    EXPECT_TRUE(gm().isGaming());
}

TEST_F(GameManagerBookkeepingTest, DurationIsDistanceOverSpeed)
{
    struct Case {
        eng::Vec2 a, b;
        float speed, seconds;
    };
    const Case cases[] = {
        {{10, 10}, {10, 10}, 120, 0}, // same point
        {{0, 0}, {30, 40}, 25, 2},    // 3-4-5 triangle
        {{30, 40}, {0, 0}, 25, 2},    // either direction
        {{0, 0}, {100, 0}, 0, 0},     // no speed: no duration rather than infinity
        {{0, 0}, {100, 0}, -50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // The triangle gives sqrt(900 + 1600) = 50 points, and 50 / 25 = 2 seconds. Zero and
        // negative speeds both yield 0; plain division would give infinity and -2.
        EXPECT_FLOAT_EQ(GameManager::durationBetweenPoints(c.a, c.b, c.speed), c.seconds);
    }
}

} // namespace
