/*
 * Checks the shipped music, the number fonts and the total size of the asset folder. Track names
 * ending in .mp4 are mapped to their .ogg files, which are examined at three depths: the first
 * four bytes, header fields picked straight from the bytes, and a full decode through vorbisfile.
 * The font test turns each line of a .fnt file into a map of fields and holds every glyph
 * rectangle against the size of the PNG page. The tests change no shared state, so they can run in
 * any order.
 */
#include "AssetTestSupport.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>

using namespace assetcheck;

namespace {

// Every track the game starts, by the name it asks for.
const std::vector<std::string> kTracks = {
    "bgm_title.mp4",     "bgm_story_title.mp4", "bgm_area1.mp4", "bgm_area2.mp4",   "bgm_area3.mp4",
    "bgm_area4.mp4",     "bgm_area5.mp4",       "bgm_area6.mp4", "bgm_area7.mp4",   "bgm_area8.mp4",
    "bgm_mini_boss.mp4", "bgm_last_boss.mp4",   "bgm_panic.mp4", "bgm_victory.mp4", "points.mp4",
    "bgm_game_over.mp4", "bgm_ending.mp4",
};

// The shipped file of a track: the ".mp4" name with ".ogg".
fs::path shipped(const std::string& track) { return assetDir() / (track.substr(0, track.rfind('.')) + ".ogg"); }

bool isOgg(const fs::path& path)
{
    // A missing file reads as an empty string, so the comparison is false and nothing throws.
    const std::string head = readFile(path).substr(0, 4);
    return head == "OggS";
}

// Splits a font line at white space, so values must hold no spaces. "char id=48 x=2" gives id 48
// and x 2; the bare word "char" has no equals sign and is skipped.
std::map<std::string, std::string> fields(const std::string& line)
{
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        const std::size_t eq = word.find('=');
        if (eq == std::string::npos) continue;
        std::string value = word.substr(eq + 1);
        // Drops both quotes: "a.png" is 7 characters with them, so 5 are kept from index 1. The
        // empty test comes first because front() on an empty string is undefined.
        if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
        out[word.substr(0, eq)] = value;
    }
    return out;
}

struct OggInfo {
    int channels = 0;
    long rate = 0;
    std::uint64_t frames = 0; // samples per channel, from the last page's granule position
};

// The identification header and the length of a Vorbis file, read from its
// pages; all zero when the file is not Ogg Vorbis.
OggInfo oggInfo(const fs::path& path)
{
    const std::string d = readFile(path);
    OggInfo info;
    const std::size_t id = d.find("\x01vorbis");
    const std::size_t last = d.rfind("OggS");
    // The rate ends at byte id + 15 and the granule position at last + 13, so these bounds keep
    // every later read inside the data.
    if (id == std::string::npos || last == std::string::npos || id + 16 > d.size() || last + 14 > d.size()) return info;
    const auto byte = [&](std::size_t at) { return std::uint64_t(std::uint8_t(d[at])); };
    // The marker takes 7 bytes and the version 4, which puts the channel count at offset 11. The
    // rate follows with its lowest byte first: 44100 is stored as 44 AC 00 00 in hexadecimal.
    info.channels = int(byte(id + 11));
    info.rate = long(byte(id + 12) | byte(id + 13) << 8 | byte(id + 14) << 16 | byte(id + 15) << 24);
    // The granule position is also stored lowest byte first, so it is built from byte 7 down to
    // byte 0. Bytes 02 01 followed by six zeros give 258.
    for (int i = 7; i >= 0; --i)
        info.frames = info.frames << 8 | byte(last + 6 + std::size_t(i));
    return info;
}

// The mean of every channel of a decoded Vorbis file; empty when it cannot be decoded.
std::vector<double> channelMeans(const fs::path& path)
{
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return {};
    const int channels = ov_info(&vf, -1)->channels;
    std::vector<double> sums(std::size_t(channels), 0.0);
    std::uint64_t frames = 0;
    int section = 0;
    float** pcm = nullptr;
    long n = 0;
    // The count n is per channel, and zero or a negative result ends the loop. The samples lie in
    // the decoder's own buffer, so they are summed before the next read.
    while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
        for (int c = 0; c < channels; ++c)
            for (long i = 0; i < n; ++i)
                sums[std::size_t(c)] += double(pcm[c][i]);
        frames += std::uint64_t(n);
    }
    // Also closes the file that ov_fopen opened.
    ov_clear(&vf);
    // Dividing by at least 1 gives a file without samples a mean of 0 instead of NaN.
    for (double& s : sums)
        s /= double(std::max<std::uint64_t>(frames, 1));
    return sums;
}

} // namespace

TEST(Music, EveryTrackIsStereoAt44100Hz)
{
    for (const std::string& track : kTracks) {
        const OggInfo info = oggInfo(shipped(track));
        EXPECT_EQ(info.channels, 2) << track;
        EXPECT_EQ(info.rate, 44100) << track;
    }
}

TEST(Music, EachAreaAndBossLoopsForAtLeastAMinuteBeforeItRepeats)
{
    std::vector<std::string> tracks = {"bgm_mini_boss.mp4", "bgm_last_boss.mp4"};
    for (int area = 1; area <= 8; ++area)
        tracks.push_back("bgm_area" + std::to_string(area) + ".mp4");
    for (const std::string& track : tracks) {
        const OggInfo info = oggInfo(shipped(track));
        // An unreadable file has rate 0, so this must stop the test before the division. At 44100
        // Hz a minute is 2,646,000 frames.
        ASSERT_GT(info.rate, 0) << track;
        EXPECT_GE(double(info.frames) / double(info.rate), 60.0) << track;
    }
}

TEST(Music, NoTrackHasADcOffset)
{
    for (const std::string& track : kTracks) {
        const std::vector<double> means = channelMeans(shipped(track));
        ASSERT_FALSE(means.empty()) << track << " does not decode";
        for (const double mean : means)
            EXPECT_LE(std::abs(mean), 0.005) << track;
    }
}

TEST(Music, EveryTrackIsShippedAsOggVorbis)
{
    for (const std::string& track : kTracks) {
        // This has to come before file_size, which throws for a missing file.
        ASSERT_TRUE(fs::exists(shipped(track))) << track;
        EXPECT_TRUE(isOgg(shipped(track))) << track;
        EXPECT_GT(fs::file_size(shipped(track)), 4000u) << track;
    }
}

TEST(Music, EveryTrackTheGameCodeStartsIsShipped)
{
    // The names come from scanning the sources, so a track the code plays but kTracks lacks is
    // still checked.
    for (const std::string& track : gameSourceUses().music)
        EXPECT_TRUE(fs::exists(shipped(track))) << "src/ plays " << track;
}

TEST(BitmapFonts, NumberFontsHaveDigitsDashAndSlashOnTheirPage)
{
    for (const std::string font : {"whitenumbers.fnt", "whitebluenumbers.fnt", "yellownumbers.fnt"}) {
        SCOPED_TRACE(font);
        std::istringstream text(readFile(assetDir() / font));
        ASSERT_TRUE(text.good());
        std::string line;
        int lineHeight = 0;
        std::pair<int, int> page{0, 0};
        std::set<int> chars;
        while (std::getline(text, line)) {
            const auto f = fields(line);
            if (line.rfind("common", 0) == 0) lineHeight = std::stoi(f.at("lineHeight"));
            if (line.rfind("page", 0) == 0) page = pngSize(assetDir() / f.at("file"));
            // The space after "char" keeps out the "chars" count line, which has no x field and
            // would make at() throw. The page line must come before the glyphs, since the page
            // size starts at 0 x 0.
            if (line.rfind("char ", 0) == 0) {
                const int x = std::stoi(f.at("x")), y = std::stoi(f.at("y"));
                const int w = std::stoi(f.at("width")), h = std::stoi(f.at("height"));
                EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= page.first && y + h <= page.second) << line;
                EXPECT_GT(std::stoi(f.at("xadvance")), 0) << line;
                chars.insert(std::stoi(f.at("id")));
            }
        }
        // Both values are still zero when the font file is missing or empty, so that case fails
        // here.
        EXPECT_GT(lineHeight, 0);
        EXPECT_GT(page.first, 0);
        for (const char c : std::string("0123456789-/"))
            EXPECT_EQ(chars.count(int(c)), 1u) << c;
    }
}

TEST(AssetBudget, EverythingShippedStaysUnderTwelveMegabytes)
{
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(assetDir()))
        if (entry.is_regular_file()) total += entry.file_size();
    // An empty folder would pass the upper limit, so the total must be above zero too.
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, 12'000'000u);
}
