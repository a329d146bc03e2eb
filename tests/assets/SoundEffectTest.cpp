/*
 * Checks the game's sound effects on disk: that each expected key has a WAV file and an entry in
 * soundeffects.plist, and that the recordings are short, similar in loudness and free of clipping,
 * DC offset and folded overtones. Keys come from a hand-kept list and from a scan of the game's
 * source; lower-casing a key gives its file name, which ties list, catalogue and asset folder
 * together. The audio tests decode the files into 16-bit samples and compute their figures from
 * those. A file that cannot be decoded yields an empty result, not an error.
 */
#include "AssetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>

using namespace assetcheck;

namespace {

// Every sound-effect key the game plays.
const std::vector<std::string> kKeys = {
    "SFX_1UP",
    "SFX_ASTRONAUT_DEAD",
    "SFX_ASTRONAUT_PICKUP",
    "SFX_ASTRONAUT_SOS",
    "SFX_BONES_WEAPON_A",
    "SFX_BOSS_DEAD",
    "SFX_BOSS_LIFE",
    "SFX_BRAINSTORM_WEAPON_A",
    "SFX_BUBBLE_DAMAGE",
    "SFX_BUTTON_TAP",
    "SFX_CRYSTALAZE_WEAPON_A",
    "SFX_ENEMY_DAMAGE",
    "SFX_EXPLOSION_1",
    "SFX_FOURWAY_WEAPON_A",
    "SFX_GEAR_WEAPON_A",
    "SFX_GLASS_BREAK",
    "SFX_INSECTIDROID_WEAPON_A",
    "SFX_INSECTIDROID_WEAPON_B",
    "SFX_LEVEL_BUTTON_TAP",
    "SFX_LEVEL_SWITCH",
    "SFX_MASTERMIND_WEAPON_A",
    "SFX_MECHGANIC_ARM_025",
    "SFX_MECHGANIC_ARM_1",
    "SFX_MECHGANIC_ARM_125",
    "SFX_MECHGANIC_ARM_25",
    "SFX_PAUSE",
    "SFX_POWER_UP_AUTOFIRE",
    "SFX_POWER_UP_FUEL",
    "SFX_POWER_UP_SHIELDS",
    "SFX_SHUTTLE_DAMAGE",
    "SFX_SHUTTLE_FUEL_EMPTY",
    "SFX_SHUTTLE_FUEL_WARNING",
    "SFX_SHUTTLE_WEAPON_1",
    "SFX_TAKE_OFF",
    "SFX_TITLE_BUTTON_TAP",
    "SFX_TRANSPORTER",
    "SFX_WEAPON_DENIED",
    "SFX_WEAPON_DENIED_FIRE",
};

const std::set<std::string> kScenes = {"kLoadingScene",     "kStoryScene",   "kTitleScene",
                                       "kLevelSelectScene", "kGameScene",    "kEndingScene",
                                       "kRecordsScene",     "kOptionsScene", "kHowToPlayScene"};

std::string fileOf(std::string key)
{
    // The key is a by-value copy, so it can be changed in place: SFX_1UP becomes sfx_1up. The
    // lambda takes unsigned char because std::tolower is undefined for negative character values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return key + ".wav";
}

// Keys listed under any scene of the catalogue.
std::set<std::string> catalogued()
{
    std::set<std::string> keys;
    for (const auto& [scene, effects] : readPlist(assetDir() / "soundeffects.plist").dict)
        for (const auto& entry : effects.dict)
            keys.insert(entry.first);
    return keys;
}

// Zeros and no samples mean that nothing could be read. Samples are stored as 16-bit values
// whatever `bits` says, so they have meaning only when bits is 16.
struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

Wav readWav(const fs::path& path)
{
    const std::string d = readFile(path);
    Wav w;
    if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return w;
    // Low byte first. Going through uint8_t stops a signed char from spreading its sign bit: bytes
    // 0x22 0x56 give 0x5622, a rate of 22050.
    const auto u16 = [&](std::size_t at) { return int(std::uint8_t(d[at])) | int(std::uint8_t(d[at + 1])) << 8; };
    const auto u32 = [&](std::size_t at) { return std::size_t(u16(at)) | std::size_t(u16(at + 2)) << 16; };
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const std::string id = d.substr(at, 4);
        const std::size_t size = u32(at + 4);
        if (id == "fmt ") {
            w.format = u16(at + 8);
            w.channels = u16(at + 10);
            w.rate = int(u32(at + 12));
            w.bits = u16(at + 22);
        } else if (id == "data") {
            // Bounded by both the declared size and the real end of the file, so a cut-off data
            // chunk gives the samples that are there; a lone last byte is dropped.
            for (std::size_t i = 0; i + 1 < size && at + 8 + i + 1 < d.size(); i += 2)
                w.samples.push_back(std::int16_t(u16(at + 8 + i)));
        }
        // Chunks are padded to an even length and the pad byte is not counted in size: a 5-byte
        // body moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return w;
}

} // namespace

TEST(SoundEffects, EveryKeyHasItsFileAndACatalogueEntry)
{
    const std::set<std::string> listed = catalogued();
    for (const std::string& key : kKeys) {
        EXPECT_TRUE(fs::exists(assetDir() / fileOf(key))) << key;
        EXPECT_EQ(listed.count(key), 1u) << key << " is in no scene of soundeffects.plist";
    }
    // The logo sound has no key in kKeys, so only its file is checked.
    EXPECT_TRUE(fs::exists(assetDir() / "sfx_logo.wav"));
}

// Takes its keys from the scan of src/, so a key newly played in code is checked even before it is
// added to kKeys.
TEST(SoundEffects, EveryKeyTheGameCodePlaysHasItsFileAndACatalogueEntry)
{
    const std::set<std::string> listed = catalogued();
    for (const std::string& key : gameSourceUses().soundKeys) {
        EXPECT_TRUE(fs::exists(assetDir() / fileOf(key))) << "src/ plays " << key;
        EXPECT_EQ(listed.count(key), 1u) << "src/ plays " << key << ", which no scene preloads";
    }
}

TEST(SoundEffects, CatalogueMapsSceneNamesToTheFilesOfTheirKeys)
{
    const PlistValue root = readPlist(assetDir() / "soundeffects.plist");
    ASSERT_TRUE(root.isDict);
    for (const auto& [scene, effects] : root.dict) {
        EXPECT_EQ(kScenes.count(scene), 1u) << scene << " is not a scene name";
        EXPECT_TRUE(effects.isDict) << scene;
        for (const auto& [key, file] : effects.dict) {
            EXPECT_EQ(file.text, fileOf(key)) << scene << " " << key;
            EXPECT_TRUE(fs::exists(assetDir() / file.text)) << file.text;
        }
    }
    EXPECT_EQ(root.dict.at("kGameScene").dict.count("SFX_SHUTTLE_WEAPON_1"), 1u);
    EXPECT_EQ(root.dict.at("kTitleScene").dict.count("SFX_TITLE_BUTTON_TAP"), 1u);
    EXPECT_EQ(root.dict.at("kLevelSelectScene").dict.count("SFX_LEVEL_SWITCH"), 1u);
}

std::vector<std::string> everyEffectFile()
{
    std::vector<std::string> files;
    for (const std::string& key : kKeys)
        files.push_back(fileOf(key));
    files.push_back("sfx_logo.wav");
    return files;
}

// RMS level in dB against a full scale of 32768: a constant 16384 gives about -6 dB. The count and
// the mean square each have a floor to keep the division and the logarithm defined, so an empty
// sound gives about -210 dB.
double rmsDb(const Wav& w)
{
    double sum = 0;
    for (const std::int16_t s : w.samples)
        sum += double(s) * double(s);
    return 10.0 * std::log10(std::max(1e-12, sum / double(std::max<std::size_t>(1, w.samples.size())))) -
           20.0 * std::log10(32768.0);
}

TEST(SoundEffects, FilesAreShortUnclippedMonoPcm)
{
    for (const std::string& file : everyEffectFile()) {
        SCOPED_TRACE(file);
        const Wav w = readWav(assetDir() / file);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
        EXPECT_EQ(w.bits, 16);
        ASSERT_FALSE(w.samples.empty());
        EXPECT_LE(double(w.samples.size()) / double(w.rate), 3.0);
        int peak = 0;
        // Widened to int so that -32768 has a positive counterpart; a sample at either end of the
        // range then fails the peak check.
        for (const std::int16_t s : w.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, 32767) << "clipped";
    }
}

TEST(SoundEffects, LoudnessSitsInOneBandWithMenuTapsUnderExplosions)
{
    std::map<std::string, double> level;
    for (const std::string& file : everyEffectFile())
        level[file] = rmsDb(readWav(assetDir() / file));
    const auto [quietest, loudest] = std::minmax_element(
        level.begin(), level.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(loudest->second - quietest->second, 10.0)
        << quietest->first << " " << quietest->second << " dB, " << loudest->first << " " << loudest->second << " dB";
    EXPECT_GT(quietest->second, -30.0) << quietest->first << " is barely audible";
    // Measured from the quieter of the two explosions: if that is -14 dB, each tap must lie below
    // -17 dB.
    const double explosions = std::min(level.at("sfx_explosion_1.wav"), level.at("sfx_boss_dead.wav"));
    for (const char* tap : {"sfx_button_tap.wav", "sfx_title_button_tap.wav", "sfx_level_button_tap.wav",
                            "sfx_pause.wav", "sfx_weapon_denied.wav"})
        EXPECT_LT(level.at(tap), explosions - 3.0) << tap << " is as loud as an explosion";
}

TEST(SoundEffects, NoEffectHasADcOffset)
{
    for (const std::string& file : everyEffectFile()) {
        const Wav w = readWav(assetDir() / file);
        ASSERT_FALSE(w.samples.empty()) << file;
        double sum = 0;
        for (const std::int16_t s : w.samples)
            sum += double(s) / 32768.0;
        EXPECT_LE(std::abs(sum / double(w.samples.size())), 0.005) << file;
    }
}

// The share of a sound's energy between 0.49 of its rate and the Nyquist
// frequency, in dB (Hann-windowed frames of 512 samples). A synthesiser that
// is not band-limited makes overtones past the Nyquist frequency, which fold
// back as false tones; every one of them sweeping up or down crosses this
// band, where a band-limited sound has next to nothing.
double topBandDb(const Wav& w)
{
    constexpr int kFrame = 512;
    constexpr double kTwoPi = 6.283185307179586;
    double top = 0, total = 0;
    std::vector<double> x(kFrame);
    // Frames overlap by half, so what one window fades out at its edge is near the middle of the
    // next. A tail shorter than a frame is left out, and a sound under 512 samples gives -300 dB.
    for (std::size_t at = 0; at + kFrame <= w.samples.size(); at += kFrame / 2) {
        double energy = 0;
        for (int i = 0; i < kFrame; ++i) {
            x[std::size_t(i)] =
                double(w.samples[at + std::size_t(i)]) / 32768.0 * (0.5 - 0.5 * std::cos(kTwoPi * double(i) / kFrame));
            energy += x[std::size_t(i)] * x[std::size_t(i)];
        }
        total += kFrame * energy; // every bin, by Parseval
        // Bins 250 to 256: 512 * 49 / 100 is cut down to 250, and 256 is the Nyquist bin.
        for (int k = kFrame * 49 / 100; k <= kFrame / 2; ++k) {
            double re = 0, im = 0;
            for (int i = 0; i < kFrame; ++i) {
                re += x[std::size_t(i)] * std::cos(kTwoPi * k * i / kFrame);
                im -= x[std::size_t(i)] * std::sin(kTwoPi * k * i / kFrame);
            }
            // Bins 250 to 255 have mirror images above 256 with equal energy, as the input is
            // real, so they count twice; bin 256 is its own mirror. That matches total, which
            // covers all 512 bins.
            top += (k == kFrame / 2 ? 1.0 : 2.0) * (re * re + im * im);
        }
    }
    return 10.0 * std::log10(top / std::max(total, 1e-30) + 1e-30);
}

TEST(SoundEffects, NothingFoldsBackPastTheNyquistFrequency)
{
    // Unfiltered chip synthesis at 22050 Hz leaves -35 to -45 dB here.
    for (const std::string& file : everyEffectFile())
        EXPECT_LT(topBandDb(readWav(assetDir() / file)), -70.0) << file;
}
