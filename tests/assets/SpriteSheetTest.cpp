/*
 * Checks the English and Japanese sprite sheets: that both hold the same frames, that frames lie
 * inside their picture with a gap between them, and that the pictures the game needs are present.
 * The needed names come from hand-kept lists, where numbered frames are stored as a pattern with a
 * range, and from a scan of the game's source. Patterns are expanded into names, and absent names
 * are gathered into one string that is compared with the empty string, so a single failure shows
 * them together. A picture family newly formatted in the source needs its range in kFamilies.
 */
#include "AssetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace assetcheck;

namespace {

// Every picture the game's design names outright (families are below).
const std::vector<std::string> kNamedPictures = {
    "Area-White.png",
    "Asteroid-Belt-1.png",
    "Asteroid-Belt-2.png",
    "Asteroid-Belt-3.png",
    "Asteroid-Belt-3B.png",
    "Asteroid-Belt-4.png",
    "Asteroid-Small-Travel-1.png",
    "Asteroid-Travel-1.png",
    "Astronaut-1000.png",
    "Back-Button-On.png",
    "Back-Button.png",
    "Beyond-1.png",
    "Beyond-2.png",
    "Beyond-3.png",
    "Beyond-4.png",
    "Bones-Travel-1.png",
    "Bones-WeaponA-1.png",
    "Boss-Life-20.png",
    "Brainchild-Travel-1.png",
    "Brainchild-WeaponA-1.png",
    "Brainstorm-Travel-1.png",
    "Brainstorm-WeaponA-1.png",
    "BubbleBug-1.png",
    "Bubblevicious-Travel-1.png",
    "Char-Yellow-1.png",
    "Cleared-White.png",
    "Cobolt-Travel-1.png",
    "Cobolt-WeaponA-1.png",
    "Color-Black.png",
    "Color-White.png",
    "Controller-DPad-Left-iPad.png",
    "Controller-DPad-Left.png",
    "Controller-DPad-Right-iPad.png",
    "Controller-DPad-Right.png",
    "Controller-DPad-iPad.png",
    "Controller-DPad.png",
    "Controller-Fire-Down-iPad.png",
    "Controller-Fire-Down.png",
    "Controller-Fire-iPad.png",
    "Controller-Fire.png",
    "Controller-Pause-Down-iPad.png",
    "Controller-Pause-Down.png",
    "Controller-Pause-iPad.png",
    "Controller-Pause.png",
    "Controller-Thrust-Down-iPad.png",
    "Controller-Thrust-Down.png",
    "Controller-Thrust-iPad.png",
    "Controller-Thrust.png",
    "Credits-1.png",
    "Credits-4.png",
    "Crystalaze-Travel-1.png",
    "Crystalaze-WeaponA-1.png",
    "Crystalaze-WeaponB-1.png",
    "Ending-Area1-BW.png",
    "Ending-Area1-Color.png",
    "Ending-Area8-BW.png",
    "Ending-Area8-Color.png",
    "Ending-BG1.png",
    "Ending-BG2.png",
    "Ending-Congrats-White.png",
    "Ending-Congrats.png",
    "Ending-Crowd1.png",
    "Ending-Text1.png",
    "Ending-Text2.png",
    "Ending-Text3.png",
    "FourWay-Travel-1.png",
    "FourWay-WeaponA-1.png",
    "Fuel-27.png",
    "GameOver-BG.png",
    "Gear-Travel-1.png",
    "Gear-WeaponA-1.png",
    "Glider-1.png",
    "HUD-Area.png",
    "HUD-Astronaut.png",
    "HUD-Fuel.png",
    "HUD-Lives.png",
    "HUD-Score.png",
    "HUD-Shields.png",
    "Insectidroid-Travel1.png",
    "Insectidroid-WeaponA-1.png",
    "Insectidroid-WeaponB-1.png",
    "Intruder-Alert.png",
    "Jupiter-1.png",
    "Jupiter-2.png",
    "Jupiter-3.png",
    "Jupiter-4.png",
    "KillDrill-Travel-1.png",
    "KillMill-Travel-1.png",
    "Level-Area.png",
    "Level-Button-Locked.png",
    "Level-Button-On.png",
    "Level-Button.png",
    "Level-Icon-BG.png",
    "Level-Title-Asteroid-Belt.png",
    "Level-Title-Beyond.png",
    "Level-Title-Jupiter.png",
    "Level-Title-Mars.png",
    "Level-Title-Moon.png",
    "Level-Title-Neptune.png",
    "Level-Title-Saturn.png",
    "Level-Title-Uranus.png",
    "Logo.png",
    "Mars-1.png",
    "Mars-2.png",
    "Mars-3.png",
    "Mars-4.png",
    "Mastermind-Travel1.png",
    "Mastermind-WeaponA-1.png",
    "Mechganic-Arm-Left.png",
    "Mechganic-Arm-Right.png",
    "Mechganic-Travel-1.png",
    "Mechganic-WeaponA-1.png",
    "Mechganic-WeaponB-1.png",
    "Moon-1.png",
    "Moon-2.png",
    "Moon-3.png",
    "Moon-4.png",
    "Neptune-1.png",
    "Neptune-2.png",
    "Neptune-3.png",
    "Neptune-4.png",
    "Options-Title-White.png",
    "Options-Title.png",
    "Pause-BG.png",
    "Pause-Cancel-On.png",
    "Pause-Cancel.png",
    "Pause-EndGame-On.png",
    "Pause-EndGame.png",
    "Pause-Options-On.png",
    "Pause-Options.png",
    "Pause-Paused-On.png",
    "Pause-Paused.png",
    "Pause-Restart-On.png",
    "Pause-Restart.png",
    "Pause-Resume-On.png",
    "Pause-Resume.png",
    "Pause-Title.png",
    "Points-1UP.png",
    "Power-Up-1UP-0.png",
    "Power-Up-Autofire-0.png",
    "Power-Up-Fuel-0.png",
    "Power-Up-Shields-0.png",
    "Quadac-Shine.png",
    "Quadac-Travel1.png",
    "Quadac-WeaponA-1.png",
    "Quadac-WeaponB-1.png",
    "Quadac-WeaponC-1.png",
    "Quadac-WeaponD-1.png",
    "Really-End-Game.png",
    "Really-Restart.png",
    "Saturn-1.png",
    "Saturn-2.png",
    "Saturn-3.png",
    "Saturn-4.png",
    "Scout-1.png",
    "Shard-Travel-1.png",
    "ShellShock-Open-1.png",
    "Shields-44.png",
    "Ship-1000-r.png",
    "Ship-1000.png",
    "Ship-1100.png",
    "Ship-Closeup-Right-Engine-Off.png",
    "Ship-Closeup-Right-Engine-On.png",
    "Ship-Closeup-Right-On.png",
    "Ship-Closeup-Right.png",
    "Shuttle-Weapon-1.png",
    "Shuttle-Weapon-2.png",
    "Space-BG.png",
    "Space-BG2.png",
    "Splish-Travel-1.png",
    "Story-101-TextA.png",
    "Story-101-Window.png",
    "Story-101.png",
    "Story-102-Neptune.png",
    "Story-102-Overlay.png",
    "Story-102-TextA.png",
    "Story-102-TextB.png",
    "Story-102-TextC.png",
    "Story-102-Uranus.png",
    "Story-102.png",
    "Story-103-TextA.png",
    "Story-103.png",
    "Story-104-TextA.png",
    "Story-104.png",
    "Story-105-TextA.png",
    "Story-105.png",
    "Story-Skip-On.png",
    "Story-Skip.png",
    "Story-Text-BG.png",
    "Text-GameOver.png",
    "Text-Music-Yellow.png",
    "Text-Music.png",
    "Text-Ready.png",
    "Text-Sounds-Yellow.png",
    "Text-Sounds.png",
    "TickTock-Travel-1.png",
    "TickTock-WeaponA-1.png",
    "TickTock-WeaponB-1.png",
    "TickTock-WeaponC-1.png",
    "TickTock-WeaponD-1.png",
    "TitleScene-BG.png",
    "TitleScene-Back-Disabled.png",
    "TitleScene-Back-On.png",
    "TitleScene-Back.png",
    "TitleScene-Copy.png",
    "TitleScene-Forward-Disabled.png",
    "TitleScene-Forward-On.png",
    "TitleScene-Forward.png",
    "TitleScene-Options-On.png",
    "TitleScene-Options.png",
    "TitleScene-Story-On.png",
    "TitleScene-Story.png",
    "TitleScene-Title.png",
    "TitleScene-TouchToStartText-On.png",
    "TitleScene-TouchToStartText.png",
    "Toggle-Off.png",
    "Toggle-On.png",
    "Uranus-1.png",
    "Uranus-2.png",
    "Uranus-3.png",
    "Uranus-4.png",
};

// A numbered set of frames. Both ends are included: Ship-%i.png from 1000 to 1100 by 10 is 11
// pictures. The step must be above zero, or the loop in familyMembers would not reach its end.
struct Family {
    std::string pattern; // printf style, one integer
    int first, last, step;
};

// Families of frames formatted from a number, with every value the game
// can format into them.
const std::vector<Family> kFamilies = {
    {"Ship-%i.png", 1000, 1100, 10}, {"Ship-%i-b.png", 1000, 1100, 10}, {"Fuel-%i.png", 0, 27, 1},
    {"Shields-%i.png", 0, 44, 1},    {"Boss-Life-%i.png", 0, 20, 1},    {"Stars-%i.png", 0, 3, 1},
    {"Char-Yellow-%i.png", 1, 8, 1}, {"Ending-Area%i-BW.png", 1, 8, 1}, {"Ending-Area%i-Color.png", 1, 8, 1},
    {"Credits-%i.png", 1, 4, 1},
};

// Score values that float up as "Points-%i.png": every enemy, boss and
// astronaut score (8000, the extra life, shows "Points-1UP.png").
const std::vector<int> kScoreValues = {100, 150, 250, 300, 500, 1000, 10000, 50000};

// Puts value in place of the first % and the one character after it: Ending-Area%i-BW.png with 3
// gives Ending-Area3-BW.png. The pattern must hold such a two-character conversion; a width is not
// understood, and %02i would leave 2i in the name.
std::string format(const std::string& pattern, int value)
{
    const std::size_t at = pattern.find('%');
    return pattern.substr(0, at) + std::to_string(value) + pattern.substr(at + 2);
}

std::vector<std::string> familyMembers(const Family& f)
{
    std::vector<std::string> out;
    for (int v = f.first; v <= f.last; v += f.step)
        out.push_back(format(f.pattern, v));
    return out;
}

// Joins the names that inBothSheets rejects, each with a space before it; the result is empty when
// none is missing.
std::string missingIn(const std::vector<std::string>& names)
{
    std::string missing;
    for (const std::string& n : names)
        if (!inBothSheets(n)) missing += " " + n;
    return missing;
}

} // namespace

namespace {

// The pictures the picture table sizes to their words in each language (fit=).
std::set<std::string> sizedToWords()
{
    // Each line of pictures.txt is read as a picture name followed by words; a word that begins
    // with fit= puts the name in the set. Blank lines add nothing, and a name found twice is kept
    // once.
    std::set<std::string> names;
    std::istringstream table(readFile(sourceDir().parent_path() / "assets" / "pictures.txt"));
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream words(line);
        std::string name, word;
        words >> name;
        while (words >> word)
            if (word.rfind("fit=", 0) == 0) names.insert(name);
    }
    return names;
}

} // namespace

TEST(SpriteSheets, BothLanguagesHoldTheSameFramesInsideTheirSheetPictures)
{
    for (const std::string language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        const Sheet& s = sheet(language);
        // Stops here, since the frame loop below would run over an empty sheet without testing
        // anything.
        ASSERT_FALSE(s.frames.empty()) << "sprites_" << language << ".plist is missing or empty";
        EXPECT_EQ(s.texture, "sprites_" + language + ".png");
        const auto [w, h] = pngSize(assetDir() / s.texture);
        ASSERT_GT(w, 0);
        EXPECT_LE(w, 2048);
        EXPECT_LE(h, 2048);
        for (const auto& [name, f] : s.frames) {
            // Right and bottom edges are exclusive: in a sheet 2048 wide, a frame 8 wide at x =
            // 2040 just fits.
            EXPECT_TRUE(f.w > 0 && f.h > 0 && f.x >= 0 && f.y >= 0 && f.x + f.w <= w && f.y + f.h <= h) << name;
        }
    }
    const Sheet& en = sheet("en");
    const Sheet& ja = sheet("ja");
    // Equal counts, plus each English name being found in the Japanese sheet below, prove that the
    // two sets of names are the same, so no loop the other way is needed.
    ASSERT_EQ(en.frames.size(), ja.frames.size());
    for (const auto& [name, f] : en.frames) {
        const auto other = ja.frames.find(name);
        // Fatal because other is dereferenced below.
        ASSERT_NE(other, ja.frames.end()) << name << " is only in the English sheet";
        // Localised pictures may differ a little, never enough to break a
        // layout; those sized to their words are held to their layouts instead.
        if (sizedToWords().count(name) != 0) continue;
        EXPECT_LE(std::abs(f.w - other->second.w), 4) << name;
        EXPECT_LE(std::abs(f.h - other->second.h), 4) << name;
    }
}

// A sweep from left to right: once the frames are sorted by left edge, each is compared only with
// those after it that start too close to be clear of it.
TEST(SpriteSheets, FramesKeepOnePixelOfPaddingBetweenThem)
{
    // Copied into a vector, as a map cannot be sorted by position. sheet("en") must return the
    // same object both times, because begin and end have to belong to one container.
    std::vector<std::pair<std::string, Frame>> frames(sheet("en").frames.begin(), sheet("en").frames.end());
    std::sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& a = frames[i].second;
        // For a frame at x = 0 with width 10, a neighbour at x = 10 is still compared, but one at
        // x = 11 leaves column 10 free and ends the loop; the ones after it start no further left.
        for (std::size_t j = i + 1; j < frames.size() && frames[j].second.x <= a.x + a.w; ++j) {
            const Frame& b = frames[j].second;
            // One free column or one free row is enough, so frames may share a range of x if they
            // are apart in y: after 10 rows from y = 0, the next frame may start at y = 11.
            const bool apart =
                b.x >= a.x + a.w + 1 || a.x >= b.x + b.w + 1 || b.y >= a.y + a.h + 1 || a.y >= b.y + b.h + 1;
            EXPECT_TRUE(apart) << frames[i].first << " touches " << frames[j].first;
        }
    }
}

TEST(SpriteSheets, HoldEveryPictureTheDesignNames)
{
    EXPECT_EQ(missingIn(kNamedPictures), "");
    for (const Family& f : kFamilies)
        EXPECT_EQ(missingIn(familyMembers(f)), "") << f.pattern;
    std::vector<std::string> points;
    for (const int v : kScoreValues)
        points.push_back(format("Points-%i.png", v));
    EXPECT_EQ(missingIn(points), "");
}

TEST(SpriteSheets, HoldEveryPictureTheGameCodeNames)
{
    const SourceUses& uses = gameSourceUses();
    std::string missing;
    // A picture may also be a loose file in the asset folder, so a name counts as missing only
    // when it is neither there nor in both sheets.
    for (const std::string& name : uses.pictures)
        if (!inBothSheets(name) && !fs::exists(assetDir() / name)) missing += " " + name;
    EXPECT_EQ(missing, "") << "pictures named in src/ but missing from a sheet";
    for (const std::string& pattern : uses.families) {
        // Scores such as 100, 150 and 250 have no even step and so no entry in kFamilies;
        // HoldEveryPictureTheDesignNames checks them from kScoreValues.
        if (pattern == "Points-%i.png" || pattern == "Points-%d.png") continue; // the score values above
        std::string normal = pattern;
        // %d and %i print the same number, and kFamilies is spelled with %i, so Fuel-%d.png is
        // looked up as Fuel-%i.png.
        const std::size_t d = normal.find("%d");
        if (d != std::string::npos) normal.replace(d, 2, "%i");
        const auto known =
            std::find_if(kFamilies.begin(), kFamilies.end(), [&](const Family& f) { return f.pattern == normal; });
        // The values a family can take cannot be read from its pattern, so an unknown one is a
        // failure. ADD_FAILURE does not leave the test; continue keeps known, which is the end
        // iterator here, from being dereferenced.
        if (known == kFamilies.end()) {
            ADD_FAILURE() << "src/ formats the picture family " << pattern << ": add its range to kFamilies";
            continue;
        }
        EXPECT_EQ(missingIn(familyMembers(*known)), "") << pattern;
    }
}
