// Effects by key under the sound switch, the per-scene catalogue, music
// tracks under the music switch, and the music fades.
#include "support/GameTestFixture.h"

#include "manager/Settings.h"
#include "manager/TestDataFolder.h"

#include <string>
#include <vector>

namespace {

using Kind = eng::AudioEvent::Kind;
using eng::PlistValue;

// Sound effects, music tracks and fades are asked of the manager, and the tests read what reached
// the audio layer from its event log. SetUp turns both switches on in the store and empties the
// log; a test then flips a switch, plays something and looks for events by kind, file or id.
// Clearing the log between two phases limits the checks to what came after, while music that is
// playing goes on. Scene changes preload and unload the effects a catalogue lists for each scene,
// and fades move only as the test runs steps.
class GameManagerAudioTest : public GameTestFixture {
  protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        store().setBool("SoundsEnabled", true);
        store().setBool("MusicEnabled", true);
        audio().clear();
    }

    GameManager& gm() { return *GameManager::sharedGameManager(); }

    // Returns copies in the order they were logged, so a result stays valid when later calls add
    // events or the log is cleared.
    std::vector<eng::AudioEvent> eventsOf(Kind kind)
    {
        std::vector<eng::AudioEvent> out;
        for (const eng::AudioEvent& e : audio().events())
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    // Index of the first event of `kind` naming `file`, or -1.
    int indexOf(Kind kind, const std::string& file)
    {
        // The log is in order of time, so two indexes tell which event came first. The scene
        // change and track tests rely on this.
        const auto& events = audio().events();
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].kind == kind && events[i].file == file) return int(i);
        return -1;
    }
    // Looks only at events since the last clear, so a stop logged before it no longer counts.
    bool stopped(unsigned id)
    {
        for (const eng::AudioEvent& e : eventsOf(Kind::StopEffect))
            if (e.id == id) return true;
        return false;
    }
};

TEST_F(GameManagerAudioTest, SceneNamesAreTheIdentifierNames)
{
    struct Case {
        SceneTypes id;
        const char* name;
    };
    const Case cases[] = {
        {kLoadingScene, "kLoadingScene"},         {kStoryScene, "kStoryScene"}, {kTitleScene, "kTitleScene"},
        {kLevelSelectScene, "kLevelSelectScene"}, {kGameScene, "kGameScene"},   {kEndingScene, "kEndingScene"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GameManager::formatSceneTypeToString(c.id), c.name);
    // 123 belongs to no scene. The answer is a null pointer, not an empty text, so callers must
    // check it before use.
    EXPECT_EQ(GameManager::formatSceneTypeToString(SceneTypes(123)), nullptr);
}

TEST_F(GameManagerAudioTest, EffectKeyPlaysTheLowerCaseWavFile)
{
    const unsigned id = gm().playSoundEffect("SFX_ENEMY_DAMAGE");
    // The key is put in lower case and gets ".wav" added to name the file. The id returned is the
    // one the audio layer logged, which is what lets a later call stop this very sound.
    const auto played = eventsOf(Kind::PlayEffect);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "sfx_enemy_damage.wav");
    EXPECT_EQ(played[0].id, id);
}

TEST_F(GameManagerAudioTest, ShotSoundIsCutOffByTheNextEffectOnly)
{
    // The second shot cuts the first, and any other effect cuts the second. The damage sound isn't
    // a shot, so the button tap leaves it playing.
    const unsigned shot1 = gm().playSoundEffect("SFX_SHUTTLE_WEAPON_1");
    const unsigned shot2 = gm().playSoundEffect("SFX_SHUTTLE_WEAPON_1");
    EXPECT_TRUE(stopped(shot1));
    EXPECT_FALSE(stopped(shot2));

    const unsigned damage = gm().playSoundEffect("SFX_ENEMY_DAMAGE");
    EXPECT_TRUE(stopped(shot2));
    gm().playSoundEffect("SFX_BUTTON_TAP");
    EXPECT_FALSE(stopped(damage));
    // Two stops in all, one for each shot: once a shot has been cut, later effects don't stop it
    // again.
    EXPECT_EQ(eventsOf(Kind::StopEffect).size(), 2u);
}

TEST_F(GameManagerAudioTest, SoundsOffPlayNothingAndKeepTheShotSoundToCut)
{
    const unsigned shot = gm().playSoundEffect("SFX_SHUTTLE_WEAPON_1");
    store().setBool("SoundsEnabled", false);
    // Cleared after the shot, so the empty log below speaks only for the refused effect. With
    // sounds off the call returns 0 and doesn't cut the shot either.
    audio().clear();
    EXPECT_EQ(gm().playSoundEffect("SFX_ENEMY_DAMAGE"), 0u);
    EXPECT_TRUE(audio().events().empty());

    store().setBool("SoundsEnabled", true);
    // The shot's id was kept while sounds were off, so the first effect that plays again still
    // cuts it.
    gm().playSoundEffect("SFX_BUTTON_TAP");
    EXPECT_TRUE(stopped(shot));
}

TEST_F(GameManagerAudioTest, SceneChangeLoadsTheNewEffectsBeforeUnloadingTheOld)
{
    TestDataFolder data;
    // Builds the effects of one scene, each key with its file name. The names stay in upper case,
    // and the events below carry them as written, so preloading takes the file from the catalogue
    // and doesn't derive it from the key.
    auto effects = [](std::vector<std::string> keys) {
        PlistValue dict = PlistValue::makeDictionary();
        for (const std::string& key : keys)
            dict.set(key, PlistValue::makeString(key + ".wav"));
        return dict;
    };
    data.write("soundeffects.plist",
               PlistValue::makeDictionary({{"kTitleScene", effects({"SFX_A", "SFX_SHARED"})},
                                           {"kLevelSelectScene", effects({"SFX_SHARED", "SFX_B"})}}));

    gm().runSceneWithID(kTitleScene);
    EXPECT_EQ(eventsOf(Kind::PreloadEffect).size(), 2u);
    // There is no earlier scene with effects to give back, so the first change only loads.
    EXPECT_TRUE(eventsOf(Kind::UnloadEffect).empty());

    audio().clear();
    gm().runSceneWithID(kLevelSelectScene);
    // SFX_SHARED is listed for both scenes, so it is both loaded and unloaded in one change. The
    // log positions prove that the load comes first.
    const int loadShared = indexOf(Kind::PreloadEffect, "SFX_SHARED.wav");
    const int unloadShared = indexOf(Kind::UnloadEffect, "SFX_SHARED.wav");
    ASSERT_GE(loadShared, 0);
    EXPECT_GT(unloadShared, loadShared);
    EXPECT_GE(indexOf(Kind::UnloadEffect, "SFX_A.wav"), 0);
    EXPECT_EQ(indexOf(Kind::UnloadEffect, "SFX_B.wav"), -1);

    const PlistValue& state = gm().getSoundEffectsState();
    EXPECT_FALSE(state["SFX_A"].asBool());
    // The unload comes after the load, so the shared effect ends up marked false, like SFX_A. Only
    // SFX_B, which the old scene didn't list, is left marked true.
    EXPECT_FALSE(state["SFX_SHARED"].asBool());
    EXPECT_TRUE(state["SFX_B"].asBool());
    EXPECT_TRUE(gm().getListOfSoundEffectFiles().contains("kTitleScene"));
}

TEST_F(GameManagerAudioTest, TheCatalogueIsReadOnceNotAtEverySceneChange)
{
    TestDataFolder data;
    // Both scenes list the same effect, so one change from title to level select shows a load and
    // an unload from whichever catalogue is in use.
    auto catalogue = [](const char* effect) {
        PlistValue effects =
            PlistValue::makeDictionary({{effect, PlistValue::makeString(std::string(effect) + ".wav")}});
        return PlistValue::makeDictionary({{"kTitleScene", effects}, {"kLevelSelectScene", effects}});
    };
    data.write("soundeffects.plist", catalogue("SFX_FIRST"));
    gm().runSceneWithID(kTitleScene);
    // A later change to the file is not read again: the scenes still load
    // and unload what the first read found.
    data.write("soundeffects.plist", catalogue("SFX_LATER"));
    audio().clear();
    gm().runSceneWithID(kLevelSelectScene);
    EXPECT_GE(indexOf(Kind::PreloadEffect, "SFX_FIRST.wav"), 0);
    EXPECT_GE(indexOf(Kind::UnloadEffect, "SFX_FIRST.wav"), 0);
    EXPECT_EQ(indexOf(Kind::PreloadEffect, "SFX_LATER.wav"), -1);
}

TEST_F(GameManagerAudioTest, MissingOrBrokenCatalogueLoadsNothing)
{
    auto expectNothingLoaded = [this] {
        // Forgets the catalogue read in the round before. Without this the later texts would not
        // be read at all, because one read serves every scene change.
        gm().restoreStartValues();
        audio().clear();
        gm().runSceneWithID(kStoryScene);
        // The second change has a scene to leave, so the unloading is tried without a catalogue as
        // well as the loading.
        gm().runSceneWithID(kTitleScene);
        EXPECT_TRUE(eventsOf(Kind::PreloadEffect).empty());
        EXPECT_TRUE(eventsOf(Kind::UnloadEffect).empty());
        EXPECT_TRUE(gm().getSoundEffectsListForSceneWithID(kTitleScene).isNull());
    };
    // An empty file, a text that isn't XML, and a well-formed list whose root is an array where a
    // dictionary is needed.
    for (const char* text : {"", "this is not a property list", "<plist><array/></plist>"}) {
        SCOPED_TRACE(text);
        TestDataFolder data;
        data.write("soundeffects.plist", text);
        expectNothingLoaded();
    }

    SCOPED_TRACE("no catalogue at all");
    // The search paths belong to a shared instance, so they are put back for the tests that
    // follow. The checks in between are EXPECTs, which don't leave the test early, so the
    // restoring is reached even when one fails.
    const std::vector<std::string> paths = eng::FileUtils::instance().getSearchPaths();
    eng::FileUtils::instance().setSearchPaths({});
    expectNothingLoaded();
    eng::FileUtils::instance().setSearchPaths(paths);
}

TEST_F(GameManagerAudioTest, TrackIsRememberedAndPlaysSilentWithMusicOff)
{
    // With music off the track is still started and looped, at volume 0. That way switching music
    // on later only has to raise the volume.
    store().setBool("MusicEnabled", false);
    gm().playBackgroundTrack("bgm_title.mp4");
    EXPECT_EQ(audio().currentMusic(), "bgm_title.mp4");
    EXPECT_TRUE(audio().currentMusicLoops());
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(store().getString("CurrentBGM"), "bgm_title.mp4");
    EXPECT_EQ(store().getString("PreviousBGM"), "bgm_title.mp4");
}

TEST_F(GameManagerAudioTest, PointsJingleFollowsTheSoundSwitch)
{
    struct Case {
        bool sounds, music;
        float volume;
    };
    // The two switches are opposite in each case, so the volume tells which one was read: sounds
    // on and music off gives 1, the reverse gives 0.
    for (const Case c : {Case{true, false, 1.0f}, Case{false, true, 0.0f}}) {
        SCOPED_TRACE(c.sounds);
        store().setBool("SoundsEnabled", c.sounds);
        store().setBool("MusicEnabled", c.music);
        gm().playBackgroundTrack("points.mp4");
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), c.volume);
    }
}

TEST_F(GameManagerAudioTest, PanicAndVictoryPlayOnceAndKeepThePreviousLoop)
{
    for (const char* track : {"bgm_panic.mp4", "bgm_victory.mp4"}) {
        SCOPED_TRACE(track);
        // Played again in each round, so the previous track is a loop once more before the next
        // one-off track. The one-off becomes the current track but must leave "PreviousBGM" alone,
        // so the loop can be found again.
        gm().playBackgroundTrack("bgm_area3.mp4");
        gm().playBackgroundTrack(track);
        EXPECT_EQ(audio().currentMusic(), track);
        EXPECT_FALSE(audio().currentMusicLoops());
        EXPECT_EQ(store().getString("CurrentBGM"), track);
        EXPECT_EQ(store().getString("PreviousBGM"), "bgm_area3.mp4");
    }
}

TEST_F(GameManagerAudioTest, FirstTrackOfTheRunIsKeptAndPlayingMusicIsStoppedFirst)
{
    gm().playBackgroundTrack("bgm_story_title.mp4");
    audio().clear();
    gm().playBackgroundTrack("bgm_title.mp4");
    // The names held by the manager stay at the first track of the run. The store entries
    // "CurrentBGM" and "PreviousBGM" are a separate record and follow later tracks.
    EXPECT_STREQ(gm().getCurrentTrackName(), "bgm_story_title.mp4");
    EXPECT_STREQ(gm().getPreviousTrackName(), "bgm_story_title.mp4");
    const int stop = indexOf(Kind::StopMusic, "");
    const int play = indexOf(Kind::PlayMusic, "bgm_title.mp4");
    ASSERT_GE(play, 0);
    EXPECT_TRUE(stop >= 0 && stop < play);
}

TEST_F(GameManagerAudioTest, UnmuteHonoursTheMusicSwitch)
{
    gm().muteBackgroundMusic();
    store().setBool("MusicEnabled", false);
    // Unmuting doesn't simply set full volume: it reads the switch first, so with music off the
    // volume stays at 0.
    gm().unMuteBackgroundMusic();
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    store().setBool("MusicEnabled", true);
    gm().unMuteBackgroundMusic();
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
}

TEST_F(GameManagerAudioTest, SwitchesAreSavedAndOnlyTheMusicSwitchTouchesTheTrack)
{
    // Opens the store again without flushing or saving first, so the settings read here are those
    // the switches saved by themselves.
    const auto reloaded = [this] {
        store().openAt(storeDir().string());
        return Settings();
    };
    gm().playBackgroundTrack("bgm_title.mp4");

    gm().switchMusic(false);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "muted, not stopped";
    EXPECT_FALSE(reloaded().musicEnabled());

    // Music is off at this point, so a volume other than 0 would mean that the sound switch had
    // touched the track.
    gm().switchSounds(false);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FALSE(reloaded().soundsEnabled());

    gm().switchMusic(true);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    const Settings after = reloaded();
    EXPECT_TRUE(after.musicEnabled());
    EXPECT_FALSE(after.soundsEnabled());
}

TEST_F(GameManagerAudioTest, FadeStopsOneFrameShortOfItsTarget)
{
    // 0.5 s at 60 steps a second: the last volume written is that of step 29.
    const float lastStep = 29.0f / 30.0f;
    gm().fadeOutBackgroundMusic();
    runSteps(29);
    // 30 steps of 1/30 each would reach 0. Step 29 leaves 1 - 29/30, about 0.033, and the
    // thirtieth step ends the fade without writing a volume.
    EXPECT_NEAR(audio().getBackgroundMusicVolume(), 1.0f - lastStep, 1e-4);
    const std::size_t written = eventsOf(Kind::MusicVolume).size();
    EXPECT_EQ(written, 29u);
    runSteps(30);
    EXPECT_EQ(eventsOf(Kind::MusicVolume).size(), written);
    EXPECT_NEAR(audio().getBackgroundMusicVolume(), 1.0f - lastStep, 1e-4);

    // The ramp ignores the music switch.
    store().setBool("MusicEnabled", false);
    gm().fadeInBackgroundMusic();
    // One second is 60 steps, twice the length of the fade, so the value read is the final one:
    // 29/30, about 0.967.
    runSeconds(1);
    EXPECT_NEAR(audio().getBackgroundMusicVolume(), lastStep, 1e-4);
}

TEST_F(GameManagerAudioTest, NewFadeRestartsTheRamp)
{
    gm().fadeOutBackgroundMusic();
    runSteps(10);
    gm().fadeInBackgroundMusic();
    runSteps(1);
    // Ten steps of fading out leave about 0.667. One step of the new fade gives 1/30, so it starts
    // from 0 and not from the volume reached so far.
    EXPECT_NEAR(audio().getBackgroundMusicVolume(), 1.0f / 30.0f, 1e-4);
}

TEST_F(GameManagerAudioTest, FadedStopEndsTheMusicAfterHalfASecond)
{
    gm().playBackgroundTrack("bgm_area1.mp4");
    gm().stopAndFadeBackgroundTrack();
    // Half a second is 30 steps: after 29 the music must still play, and the next step stops it.
    runSteps(29);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    runSteps(1);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    // The stop timer fired once and is gone: later music keeps playing.
    gm().playBackgroundTrack("bgm_title.mp4");
    // Four times the length of the stop delay, so a timer that repeated would have stopped the new
    // track by now.
    runSeconds(2);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

} // namespace
