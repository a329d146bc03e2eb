/*
 * Runs the SDL audio engine against real files, without needing a sound card. The fixture builds
 * small WAV files in memory, writes them to a temporary folder, puts that folder at the front of
 * the shared search paths and opens the engine on SDL's dummy driver. Since the mixer runs in its
 * own time, tests that depend on its progress sleep between calls. The output test instead sends
 * the mix to a file through the disk driver, closes the engine and measures the peak of the
 * captured samples.
 */
#include "engine/data/TempFolder.h"

#include "audio/SdlAudioEngine.h"
#include "data/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using eng::SdlAudioEngine;

// Appends the lowest `bytes` bytes of the value, least significant first, as WAV headers and
// samples need. For example, 22050 is 0x5622, so with 4 bytes it becomes 22 56 00 00, whatever the
// byte order of the machine.
void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

// A quarter second of a 440 Hz tone: 16-bit mono PCM at 22050 Hz; with
// `hz` 0, of a steady level (the loudest a sum can get).
std::string toneWav(double amplitude = 8000, double hz = 440)
{
    // Integer division gives 5512 samples, or 11024 bytes of data at two bytes each.
    constexpr std::uint32_t kRate = 22050, kSamples = kRate / 4;
    std::string wav = "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of headers plus the data, here 11060.
    put(wav, 36 + kSamples * 2, 4);
    wav += "WAVEfmt ";
    put(wav, 16, 4);
    put(wav, 1, 2); // PCM
    put(wav, 1, 2); // mono
    put(wav, kRate, 4);
    put(wav, kRate * 2, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, kSamples * 2, 4);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        const double s = hz > 0 ? std::sin(2 * 3.141592653589793 * hz * i / kRate) : 1.0;
        // The cast to a signed 16-bit value comes first so that negative samples keep their two's
        // complement bits. The amplitude must stay within the 16-bit range, because converting a
        // larger double is undefined.
        put(wav, std::uint32_t(std::int16_t(s * amplitude)) & 0xffff, 2);
    }
    return wav;
}

// The mixer on SDL's dummy driver (no sound card needed). Searched first: a
// folder with a good effect and two files that do not decode; then the
// build's generated assets, which ship the music as ".ogg".
class SdlAudioEngineTest : public ::testing::Test {
  protected:
    // The zero passed to setenv keeps a driver already chosen in the environment. The search paths
    // are shared by the whole process, so they are saved before they are replaced.
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        saved_ = eng::FileUtils::instance().getSearchPaths();
        const std::string assets = eng::FileUtils::executableDirectory() + "/../assets";
        eng::FileUtils::instance().setSearchPaths({folder_.path().string(), assets});
        folder_.write("tone.wav", toneWav());
        folder_.write("broken.wav", "RIFF....WAVEjunk");
        folder_.write("broken.ogg", "OggS not really");
        audio = SdlAudioEngine::create();
        ASSERT_NE(audio, nullptr) << "the dummy driver always opens";
    }
    // The engine goes first, while its files and search paths are still in place. Left to the
    // destructors, the folder would go before the engine, since members are destroyed in reverse
    // order of declaration.
    void TearDown() override
    {
        audio.reset();
        eng::FileUtils::instance().setSearchPaths(saved_);
    }

    std::unique_ptr<SdlAudioEngine> audio;

  private:
    TempFolder folder_;
    std::vector<std::string> saved_;
};

TEST_F(SdlAudioEngineTest, MissingOrUndecodableFilesAreSilence)
{
    // These are a file that does not exist, one that does not decode, a path that climbs out of
    // the folder holding tone.wav, and an empty name. Each must give id 0, and preload and unload
    // must cope with them too.
    for (const char* file : {"missing.wav", "broken.wav", "../tone.wav", ""}) {
        audio->preloadEffect(file);
        EXPECT_EQ(audio->playEffect(file), 0u) << file;
        audio->unloadEffect(file);
    }
    // Music asked for as .mp4 is found as .ogg, so broken.mp4 reaches broken.ogg and fails in
    // decoding, while missing.mp4 finds no file. Pause and resume after the failure must not make
    // anything count as playing.
    for (const char* track : {"missing.mp4", "broken.mp4", ""}) {
        audio->preloadBackgroundMusic(track);
        audio->playBackgroundMusic(track, true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << track;
        audio->pauseBackgroundMusic();
        audio->resumeBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << track;
    }
    audio->stopEffect(0);
    audio->stopEffect(12345);
    audio->stopBackgroundMusic();
}

// Long enough for the mixer to fill a few buffers of 1024 frames.
void letTheMixerMoveOn() { std::this_thread::sleep_for(std::chrono::milliseconds(120)); }

TEST_F(SdlAudioEngineTest, EffectsPlayWithDistinctIdsAndStopById)
{
    audio->preloadEffect("tone.wav");
    const unsigned first = audio->playEffect("tone.wav");
    // Without this wait the second play could join the first and share its id, as the next test
    // shows, and the ids would not differ.
    letTheMixerMoveOn();
    const unsigned second = audio->playEffect("tone.wav");
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio->stopEffect(first);
    audio->stopEffect(first);
    audio->unloadEffect("tone.wav"); // while `second` may still sound
    EXPECT_NE(audio->playEffect("tone.wav"), 0u) << "loads again on demand";
}

TEST_F(SdlAudioEngineTest, TheSameEffectStartedTwiceAtOnceSoundsOnce)
{
    audio->preloadEffect("tone.wav");
    // The two calls join unless the mixer fills a buffer between them, which
    // a busy machine can make happen once; three tries rule that out.
    unsigned first = 0, second = 0;
    // Both ids start at 0 and so are equal; the test for 0 is what gets the loop to run at all. It
    // ends as soon as both calls return the same nonzero id.
    for (int attempt = 0; attempt < 3 && (first == 0 || first != second); ++attempt) {
        letTheMixerMoveOn();
        first = audio->playEffect("tone.wav");
        second = audio->playEffect("tone.wav");
    }
    ASSERT_NE(first, 0u);
    EXPECT_EQ(second, first) << "joined the first start";

    letTheMixerMoveOn();
    const unsigned later = audio->playEffect("tone.wav");
    EXPECT_NE(later, first) << "a start after the mixer moved on plays anew";

    audio->stopEffect(later);
    // No wait here on purpose: this play falls in the window where it would join a start still
    // sounding, so a new id shows that the stop closed that window.
    EXPECT_NE(audio->playEffect("tone.wav"), later) << "a stopped sound is not joined";
}

TEST_F(SdlAudioEngineTest, MusicAskedAsMp4PlaysPausesResumesAndStops)
{
    // Checked first, so that a build without its music fails here and not as a puzzling playback
    // error below.
    ASSERT_NE(eng::FileUtils::instance().fullPathForFilename("bgm_title.mp4"), "") << "the build ships its music";
    audio->preloadBackgroundMusic("bgm_title.mp4");
    audio->playBackgroundMusic("bgm_title.mp4", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "paused music is not playing";
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->preloadBackgroundMusic("broken.mp4"); // replacing the preload never cuts the track
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("bgm_title.mp4", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "the same track plays again";
    audio->playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "another track takes over";
    audio->playBackgroundMusic("missing.mp4", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "a missing track still stops the old one";
}

TEST_F(SdlAudioEngineTest, VolumesStayWithinZeroToOne)
{
    audio->setEffectsVolume(3.0f);
    audio->setBackgroundMusicVolume(-2.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    audio->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);
}

TEST_F(SdlAudioEngineTest, DeviceOpensAgainAfterTheEngineCloses)
{
    audio->playBackgroundMusic("bgm_title.mp4", true);
    // The old engine is destroyed before the new one is made. Assigning the result of create
    // directly would open the second engine while the first still held the device.
    audio.reset();
    audio = SdlAudioEngine::create();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_NE(audio->playEffect("tone.wav"), 0u);
}

// What reaches the device, through SDL's disk driver: a pile-up of loud
// effects over loud music adds up far past full scale in the mixer, and the
// output still stays under -1 dBFS.
TEST(SdlAudioEngineOutput, APileUpOfLoudSoundsStaysUnderMinusOneDbfs)
{
    TempFolder folder;
    // A steady level of 32000 out of 32768 is about 0.98 of full scale, and with no zero crossings
    // overlapping copies add up fully.
    folder.write("loud.wav", toneWav(32000, 0));
    const std::string capture = (folder.path() / "out.raw").string();
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string savedDriver = driver ? driver : "";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    const std::vector<std::string> saved = eng::FileUtils::instance().getSearchPaths();
    eng::FileUtils::instance().setSearchPaths(
        {folder.path().string(), eng::FileUtils::executableDirectory() + "/../assets"});
    {
        // The driver variable matters while the device opens, so it is put back straight after.
        // The enclosing block destroys the engine before the capture is read, which closes the
        // output file.
        std::unique_ptr<SdlAudioEngine> audio = SdlAudioEngine::create();
        if (savedDriver.empty())
            ::unsetenv("SDL_AUDIODRIVER");
        else
            ::setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        ASSERT_NE(audio, nullptr);
        audio->playBackgroundMusic("bgm_area8.mp4", true);
        for (int i = 0; i < 8; ++i) {
            EXPECT_NE(audio->playEffect("loud.wav"), 0u);
            // At 44100 Hz a buffer of 1024 frames lasts about 23 ms, so 30 ms gives each start
            // time to become a sound of its own instead of joining the last. Eight starts span
            // about 210 ms, less than the quarter second each lasts, so they overlap.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    eng::FileUtils::instance().setSearchPaths(saved);

    std::ifstream in(capture, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 44100 frames a second, 8 bytes a frame for two float channels, divided by 4: 88200 bytes.
    ASSERT_GT(bytes.size(), 44100u * 8 / 4) << "a quarter second at least";
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    float peak = 0;
    for (const float s : samples)
        peak = std::max(peak, std::abs(s));
    // Guards the limit below, which a silent capture would also meet.
    EXPECT_GT(peak, 0.5f) << "the sounds were heard";
    // -1 dBFS is 10^(-1/20), about 0.89125, rounded up here.
    EXPECT_LE(peak, 0.8913f) << "-1 dBFS";
}

} // namespace
