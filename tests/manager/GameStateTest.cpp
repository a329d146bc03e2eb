// The game in progress and the audio bookkeeping go back to the values of a
// fresh run as a whole; a new game resets only what a new game starts with.
#include "support/GameTestFixture.h"

namespace {

class GameStateTest : public GameTestFixture {
  protected:
    GameManager& gm() { return *GameManager::sharedGameManager(); }

    // Every field away from its start value. The loading scene starts no
    // music and leaves only after 1.6 s.
    void playForAWhile()
    {
        gm().runSceneWithID(kLoadingScene);
        gm().setShuttleFuel(3);
        gm().setShuttleShields(4);
        gm().setCurrentAreaA(7);
        gm().setCurrentAreaB(4);
        gm().setCurrentLives(9);
        gm().setCurrentScore(987'654);
        gm().setShowBossLife(true);
        gm().setCurrentAstronauts(6);
        gm().setPanicMode(true);
        gm().setIntruderAlert(true);
        gm().setBossLife(40);
        gm().setAutofire(true);
        gm().setPlayingCode(true);
        gm().setStorySkipped(true);
        gm().setCurrentTrackName("bgm_area7.mp4");
        gm().setPreviousTrackName("bgm_area6.mp4");
        gm().setListOfSoundEffectFiles(eng::PlistValue::makeDictionary({{"kGameScene", {}}}));
        gm().setSoundEffectsState(eng::PlistValue::makeDictionary({{"SFX_PAUSE", {}}}));
    }
};

TEST_F(GameStateTest, RestoringStartValuesResetsEveryFieldAndStopsTheFade)
{
    playForAWhile();
    ASSERT_NE(gm().getState(), GameState{});
    gm().fadeOutBackgroundMusic();
    runSteps(2);

    gm().restoreStartValues();

    EXPECT_EQ(gm().getState(), GameState{});
    EXPECT_EQ(gm().getCurrentScene(), kNoSceneUninitialized);
    EXPECT_EQ(gm().getCurrentTrackName(), nullptr);
    EXPECT_EQ(gm().getPreviousTrackName(), nullptr);
    EXPECT_TRUE(gm().getListOfSoundEffectFiles().isNull());
    EXPECT_TRUE(gm().getSoundEffectsState().isNull());
    audio().clear();
    runSeconds(1);
    for (const eng::AudioEvent& e : audio().events())
        EXPECT_NE(e.kind, eng::AudioEvent::Kind::MusicVolume) << "the fade goes on";
}

TEST_F(GameStateTest, ANewGameResetsLevelLivesScoreAstronautsAndAutofireOnly)
{
    playForAWhile();
    GameState expected = gm().getState();
    expected.currentAreaA = 1;
    expected.currentAreaB = 1;
    expected.currentLives = 5;
    expected.currentScore = 0;
    expected.currentAstronauts = 0;
    expected.autofire = false;

    gm().resetVariables();

    EXPECT_EQ(gm().getState(), expected);
    EXPECT_EQ(gm().getCurrentScene(), kLoadingScene);
    EXPECT_STREQ(gm().getCurrentTrackName(), "bgm_area7.mp4");
}

} // namespace
