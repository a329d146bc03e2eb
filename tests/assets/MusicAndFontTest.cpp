/*
 * Checks the shipped music, the number fonts and the total asset size directly on disk. Track
 * names keep the .mp4 ending the game asks for and are turned into .ogg paths before each lookup.
 * One music test walks the fixed list above and looks into the files, the other takes the names
 * found by the source scan, so a track started in code but absent from the list is still looked
 * for.
 */
#include "AssetTestSupport.h"

#include <gtest/gtest.h>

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
    // A file shorter than four bytes gives a shorter head, which simply compares unequal.
    const std::string head = readFile(path).substr(0, 4);
    return head == "OggS";
}

// Splits at white space, so a value must hold no spaces. Words without '=' such as the leading tag
// are dropped: "char id=48 x=2" gives id 48 and x 2.
std::map<std::string, std::string> fields(const std::string& line)
{
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        const std::size_t eq = word.find('=');
        if (eq == std::string::npos) continue;
        std::string value = word.substr(eq + 1);
        if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
        out[word.substr(0, eq)] = value;
    }
    return out;
}

} // namespace

TEST(Music, EveryTrackIsShippedAsOggVorbis)
{
    for (const std::string& track : kTracks) {
        // Stops here on a missing file, because file_size below would throw for it.
        ASSERT_TRUE(fs::exists(shipped(track))) << track;
        EXPECT_TRUE(isOgg(shipped(track))) << track;
        EXPECT_GT(fs::file_size(shipped(track)), 4000u) << track;
    }
}

TEST(Music, EveryTrackTheGameCodeStartsIsShipped)
{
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
            // The page line has to come before the char lines: until it is read the page is 0 by 0
            // and a glyph with any area fails the bounds check.
            if (line.rfind("page", 0) == 0) page = pngSize(assetDir() / f.at("file"));
            // The trailing space keeps a "chars" line, which has no glyph fields, out of this
            // branch.
            if (line.rfind("char ", 0) == 0) {
                const int x = std::stoi(f.at("x")), y = std::stoi(f.at("y"));
                const int w = std::stoi(f.at("width")), h = std::stoi(f.at("height"));
                EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= page.first && y + h <= page.second) << line;
                EXPECT_GT(std::stoi(f.at("xadvance")), 0) << line;
                chars.insert(std::stoi(f.at("id")));
            }
        }
        EXPECT_GT(lineHeight, 0);
        EXPECT_GT(page.first, 0);
        // Glyph ids are character codes, so '0' is looked up as 48 and '-' as 45.
        for (const char c : std::string("0123456789-/"))
            EXPECT_EQ(chars.count(int(c)), 1u) << c;
    }
}

TEST(AssetBudget, EverythingShippedStaysUnderTenMegabytes)
{
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(assetDir()))
        if (entry.is_regular_file()) total += entry.file_size();
    // An empty folder would pass the upper limit, so something must have been counted.
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, 10'000'000u);
}
