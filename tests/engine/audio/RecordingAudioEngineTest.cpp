/*
 * Checks the recording audio engine, which keeps a list of the calls made to it, and the
 * AudioEngine slot through which a backend is reached. Most tests build their own recorder, drive
 * it through the public calls, then compare its event list or its getters with a table of expected
 * values. The observer tests also watch events as they happen, including one raised from inside
 * the observer. The last test works on the shared instance, so it takes the installed backend out
 * first and puts it back at the end.
 */
#include "audio/RecordingAudioEngine.h"
#include "audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using eng::AudioEngine;
using eng::AudioEvent;
using eng::RecordingAudioEngine;
using Kind = AudioEvent::Kind;

TEST(RecordingAudioEngine, RecordsEveryCallInOrder)
{
    RecordingAudioEngine audio;
    audio.preloadEffect("sfx_pause.wav");
    const unsigned id = audio.playEffect("sfx_pause.wav");
    audio.stopEffect(id);
    audio.unloadEffect("sfx_pause.wav");
    audio.setEffectsVolume(0.5f);
    audio.preloadBackgroundMusic("bgm_title.mp4");
    audio.playBackgroundMusic("bgm_title.mp4", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(0.25f);
    audio.stopBackgroundMusic();

    struct Expected {
        Kind kind;
        const char* file;
        bool loop;
        float volume;
    };
    const Expected expected[] = {
        {Kind::PreloadEffect, "sfx_pause.wav", false, 0},
        {Kind::PlayEffect, "sfx_pause.wav", false, 0},
        {Kind::StopEffect, "", false, 0},
        {Kind::UnloadEffect, "sfx_pause.wav", false, 0},
        {Kind::EffectsVolume, "", false, 0.5f},
        {Kind::PreloadMusic, "bgm_title.mp4", false, 0},
        {Kind::PlayMusic, "bgm_title.mp4", true, 0},
        {Kind::PauseMusic, "", false, 0},
        {Kind::ResumeMusic, "", false, 0},
        {Kind::MusicVolume, "", false, 0.25f},
        {Kind::StopMusic, "", false, 0},
    };
    const auto& events = audio.events();
    // The loop below indexes `expected` by the number of events, so the sizes must match before it
    // starts; an ASSERT ends the test where an EXPECT would go on and read past the table.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(events[i].file, expected[i].file) << i;
        EXPECT_EQ(events[i].loop, expected[i].loop) << i;
        EXPECT_FLOAT_EQ(events[i].volume, expected[i].volume) << i;
    }
    // Ids are picked by the engine and so have no column in the table. Event 1 is the play and
    // event 2 the stop, and both must carry the id that playEffect returned.
    EXPECT_EQ(events[1].id, id);
    EXPECT_EQ(events[2].id, id) << "the stop names the effect it stops";

    audio.clear();
    EXPECT_TRUE(audio.events().empty());
}

TEST(RecordingAudioEngine, EffectIdsAreNeverZeroAndNeverRepeat)
{
    RecordingAudioEngine audio;
    std::set<unsigned> ids;
    for (int i = 0; i < 100; ++i)
        ids.insert(audio.playEffect("sfx_explosion_1.wav"));
    // A set drops duplicates, so 100 entries after 100 plays of one file prove that no id came
    // back twice.
    EXPECT_EQ(ids.size(), 100u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST(RecordingAudioEngine, TracksLoadedEffects)
{
    RecordingAudioEngine audio;
    audio.preloadEffect("a.wav");
    // The repeated preload shows that loading is a state and not a count: after two preloads, a
    // single unload must leave a.wav unloaded, while b.wav is untouched.
    audio.preloadEffect("a.wav");
    audio.preloadEffect("b.wav");
    audio.unloadEffect("a.wav");
    EXPECT_FALSE(audio.isEffectLoaded("a.wav")) << "one unload undoes repeated preloads";
    EXPECT_TRUE(audio.isEffectLoaded("b.wav"));
    audio.unloadEffect("never.wav");
    EXPECT_FALSE(audio.isEffectLoaded("never.wav"));
}

TEST(RecordingAudioEngine, MusicStateFollowsPlayPauseResumeAndStop)
{
    struct Step {
        void (*call)(RecordingAudioEngine&);
        bool playing;
    };
    // These lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in Step; adding a capture would stop the table from compiling.
    const auto play = [](RecordingAudioEngine& a) { a.playBackgroundMusic("bgm_panic.mp4", false); };
    const auto pause = [](RecordingAudioEngine& a) { a.pauseBackgroundMusic(); };
    const auto resume = [](RecordingAudioEngine& a) { a.resumeBackgroundMusic(); };
    const auto stop = [](RecordingAudioEngine& a) { a.stopBackgroundMusic(); };
    // Each entry is a call and the playing state expected right after it, on one engine whose
    // state carries over. The doubled resume shows that resuming music already playing changes
    // nothing, and the last row that a stop also cancels a pause.
    const Step steps[] = {
        {resume, false}, // nothing was paused
        {play, true},    {pause, false},  {resume, true}, {resume, true},
        {stop, false},   {resume, false}, // stopped music does not come back
        {play, true},    {pause, false},  {stop, false},  {resume, false},
    };
    RecordingAudioEngine audio;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].call(audio);
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), steps[i].playing) << "step " << i;
    }
    EXPECT_EQ(audio.currentMusic(), "bgm_panic.mp4") << "the last track is remembered after a stop";
    EXPECT_FALSE(audio.currentMusicLoops());
}

TEST(RecordingAudioEngine, VolumesStayWithinZeroToOne)
{
    struct Case {
        float asked, kept;
    };
    // NaN compares false with both bounds, so a simple clamp could let it through; it must be kept
    // as 0. The others show a value in range kept as it is, -1 raised to 0 and 7 lowered to 1.
    const Case cases[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 0.0f}};
    RecordingAudioEngine audio;
    for (const Case& c : cases) {
        audio.setEffectsVolume(c.asked);
        audio.setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.kept) << c.asked;
        // The music volume was set last, so the newest event is that call, and it must hold the
        // clamped value, not the one asked for.
        EXPECT_FLOAT_EQ(audio.events().back().volume, c.kept) << c.asked;
    }
}

TEST(RecordingAudioEngine, ObserverSeesEachEventAndMayPlayItself)
{
    RecordingAudioEngine audio;
    std::vector<Kind> seen;
    audio.setObserver([&](const AudioEvent& e) {
        seen.push_back(e.kind);
        // An observer that answers an effect with another one re-enters the engine.
        if (e.kind == Kind::PlayEffect && e.file == "first.wav") audio.playEffect("echo.wav");
    });
    // The observer runs inside this call: it notes the first play, then plays echo.wav, which is
    // recorded and observed before the outer call returns. The echo has another file name, so the
    // nesting ends there, and the stop becomes the third event.
    audio.playEffect("first.wav");
    audio.stopBackgroundMusic();
    EXPECT_EQ(seen, (std::vector<Kind>{Kind::PlayEffect, Kind::PlayEffect, Kind::StopMusic}));
    ASSERT_EQ(audio.events().size(), 3u);
    EXPECT_EQ(audio.events()[1].file, "echo.wav");
}

// A long run keeps only the latest events; the observer still sees all.
TEST(RecordingAudioEngine, KeepsTheLatestEventsAndShowsEveryOneToTheObserver)
{
    RecordingAudioEngine audio;
    std::size_t observed = 0;
    audio.setObserver([&observed](const AudioEvent&) { ++observed; });
    // Ten more than the engine keeps, so sfx_0 to sfx_9 fall out at the front and sfx_10 becomes
    // the oldest event left.
    const std::size_t total = RecordingAudioEngine::kKeptEvents + 10;
    for (std::size_t i = 0; i < total; ++i)
        audio.playEffect("sfx_" + std::to_string(i) + ".wav");
    EXPECT_EQ(observed, total);
    ASSERT_EQ(audio.events().size(), RecordingAudioEngine::kKeptEvents);
    EXPECT_EQ(audio.events().front().file, "sfx_10.wav");
    EXPECT_EQ(audio.events().back().file, "sfx_" + std::to_string(total - 1) + ".wav");
}

TEST(AudioEngineInstance, IsARecorderUntilABackendIsInstalled)
{
    // Installing null takes the current backend out and hands over its ownership, so it can go
    // back in below.
    std::unique_ptr<AudioEngine> saved = AudioEngine::install(nullptr);
    auto* fallback = dynamic_cast<RecordingAudioEngine*>(&AudioEngine::instance());
    ASSERT_NE(fallback, nullptr) << "nothing installed: a silent recorder";
    EXPECT_NE(AudioEngine::instance().playEffect("sfx_pause.wav"), 0u);

    auto mine = std::make_unique<RecordingAudioEngine>();
    // The raw pointer is taken before the move, because `mine` is null afterwards.
    RecordingAudioEngine* installed = mine.get();
    const std::unique_ptr<AudioEngine> previous = AudioEngine::install(std::move(mine));
    // `previous` now owns the fallback recorder, which keeps `fallback` pointing at a live object
    // for this comparison.
    EXPECT_EQ(previous.get(), fallback) << "install hands back the backend it replaces";
    EXPECT_EQ(&AudioEngine::instance(), installed);
    // The returned owner of the second recorder is dropped here, so `installed` must not be used
    // after this line.
    AudioEngine::install(std::move(saved));
}

} // namespace
