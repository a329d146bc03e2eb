// The levels data file: what a designer writes is what the game gets, and a
// typing error costs the level it is in, reported where an editor can jump.
#include "levels/LevelFile.h"
#include "levels/EntryNotation.h"
#include "manager/GameRules.h"

#include "app/GameIdentity.h"
#include "data/FileUtils.h"
#include "level/ObjectFactory.h"
#include "platform/AssetSearchPaths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A good level that follows every faulty one in the table below: it must
// survive its neighbour's fault.
constexpr const char* kGoodLevel = "2-1 Mars-1.png Brainstorm/4/50/3\n"
                                   "    Scout/1/50/2\n";

// The file as the game reads it: kinds named by the object factory's rows.
LevelFileContents readLevels(std::string_view text) { return LevelFile::parse(text, &ObjectFactory::typeNamed); }

TEST(LevelFileTest, ReadsLevelsWithNamesNumbersRepeatsAndContinuationLines)
{
    const LevelFileContents contents = readLevels("# a comment\r\n"
                                                  "\n"
                                                  "1-2 Moon-2.png 11000/4/10/3\r\n"
                                                  "    Glider/4/50/1 x3, 20/5/1000/0,\n"
                                                  "  # a comment between entry lines\n"
                                                  "\tShellShock/2/90/2\n"
                                                  "1-1 Moon-1.png Glider/4/50/3\n");
    ASSERT_TRUE(contents.errors.empty()) << contents.errors.front().message;
    ASSERT_EQ(contents.levels.size(), 2u);
    // Sorted into play order whatever the file's order.
    const LevelDefinition& first = contents.levels[0];
    EXPECT_EQ(first.area, 1);
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.background, "Moon-1.png");
    EXPECT_EQ(first.entries, (std::vector<LevelEntry>{{3, 4, 50, 3}}));
    const LevelDefinition& second = contents.levels[1];
    EXPECT_EQ(second.background, "Moon-2.png");
    EXPECT_EQ(second.entries,
              (std::vector<LevelEntry>{
                  {11000, 4, 10, 3}, {3, 4, 50, 1}, {3, 4, 50, 1}, {3, 4, 50, 1}, {20, 5, 1000, 0}, {30, 2, 90, 2}}));
}

struct MalformedCase {
    const char* what;
    const char* text; // the faulty level, on lines 1 and 2
    int line;
    int column;
    const char* message; // part of the report
};

const MalformedCase kMalformed[] = {
    {"header short of a field", "1-1 Moon-1.png\n", 1, 1, "expected AREA-LEVEL BACKGROUND FIRST"},
    {"header with a field too many", "1-1 Moon-1.png 3/4/50/3 x2\n", 1, 1, "found 4 fields"},
    {"level outside the areas", "9-1 Moon-1.png 3/4/50/3\n", 1, 1, "expected a level from 1-1 to 8-4"},
    {"level without a dash", "11 Moon-1.png 3/4/50/3\n", 1, 1, "found 11"},
    {"first entry short of a field", "1-1 Moon-1.png 3/4/50\n", 1, 22, "expected '/'"},
    // Copies of FIRST would be released with a delay the stream does not play.
    {"first entry repeated", "1-1 Moon-1.png 3/4/50/4x2\n", 1, 16, "without a repeat count"},
    {"unknown type name", "1-1 Moon-1.png 3/4/50/3\n    Scout/1/50/2, Scuot/1/50/2\n", 2, 19, "unknown type Scuot"},
    {"letter inside a number", "1-1 Moon-1.png 3/4/50/3\n    3/4/5o/1\n", 2, 10, "expected '/'"},
    {"number out of range", "1-1 Moon-1.png 3/4/50/3\n    3/4/99999999999/1\n", 2, 9, "out of range"},
    {"repeat count of zero", "1-1 Moon-1.png 3/4/50/3\n    3/4/50/1 x0\n", 2, 15, "repeat count"},
    // A count like this would ask for gigabytes of entries.
    {"repeat count too big", "1-1 Moon-1.png 3/4/50/3\n    3/4/50/1 x2000000000\n", 2, 15, "repeat count"},
    {"text after an entry", "1-1 Moon-1.png 3/4/50/3\n    3/4/50/1 y2\n", 2, 14, "unexpected text"},
    // The stream would stop at such a delay and the level never end.
    {"delay the stream does not play", "1-1 Moon-1.png 3/4/50/3\n    Scout/4/50/2, Scout/4/50/4\n", 2, 30, "delay 4"},
    {"negative delay other than -1", "1-1 Moon-1.png 3/4/50/3\n    Scout/4/50/-2\n", 2, 16, "delay -2"},
    // FIRST and 99 more fit the tag ranges; the hundred-and-first does not.
    {"one entry too many", "1-1 Moon-1.png 3/4/50/3\n    3/4/50/1 x99, 3/4/50/1\n", 2, 19, "at most 100 entries"},
    {"one repeat past the limit", "1-1 Moon-1.png 3/4/50/3\n    3/4/50/1 x100\n", 2, 5, "at most 100 entries"},
    {"entries before any level", "    3/4/50/1\n1-1 Moon-1.png 3/4/50/3\n", 1, 1, "entries before the first level"},
};

TEST(LevelFileTest, LeavesOutAMalformedLevelAndSaysWhereItWentWrong)
{
    for (const MalformedCase& c : kMalformed) {
        SCOPED_TRACE(c.what);
        const LevelFileContents contents = readLevels(std::string(c.text) + kGoodLevel);
        ASSERT_EQ(contents.errors.size(), 1u);
        const LevelFileError& error = contents.errors.front();
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        // Only the level that follows is left; for "entries before any
        // level" the stray line costs nothing but its report.
        const bool strayOnly = std::string(c.what) == "entries before any level";
        ASSERT_EQ(contents.levels.size(), strayOnly ? 2u : 1u);
        EXPECT_EQ(contents.levels.back().area, 2);
        EXPECT_EQ(contents.levels.back().entries.size(), 2u);
    }
}

TEST(LevelFileTest, KeepsTheFirstOfALevelGivenTwiceAndReportsTheSecond)
{
    const LevelFileContents contents = readLevels("1-1 Moon-1.png 3/4/50/3\n"
                                                  "    2/4/50/2\n"
                                                  "1-1 Moon-2.png 3/4/50/3\n"
                                                  "    2/4/50/2, 2/4/50/2\n");
    ASSERT_EQ(contents.errors.size(), 1u);
    EXPECT_EQ(LevelFile::describe("levels.txt", contents.errors.front()),
              "levels.txt:3:1: level 1-1 is given twice (first on line 1)");
    ASSERT_EQ(contents.levels.size(), 1u);
    EXPECT_EQ(contents.levels[0].background, "Moon-1.png");
}

TEST(LevelFileTest, ReportsEveryFaultyLevelAndNothingForAnEmptyFile)
{
    const LevelFileContents contents = readLevels("1-1 Moon-1.png 3/4/50\n"
                                                  "    2/4/50/2 x0\n" // dropped with its level: no report
                                                  "1-2 Moon-2.png 3/4/50/3\n"
                                                  "    2/4/50/2 x0\n");
    ASSERT_EQ(contents.errors.size(), 2u);
    EXPECT_EQ(contents.errors[0].line, 1);
    EXPECT_EQ(contents.errors[1].line, 4);
    EXPECT_TRUE(contents.levels.empty());

    const LevelFileContents empty = readLevels("");
    EXPECT_TRUE(empty.levels.empty());
    EXPECT_TRUE(empty.errors.empty());
}

TEST(LevelFileTest, KeepsALevelAtTheEntryLimitWithEveryPlayedDelayAndAnyDelayOnItsFirstEntry)
{
    std::string text = "1-1 Moon-1.png 3/4/50/7\n    ";
    for (int delay : {-1, 0, 1, 2, 3, 5, 10, 15, 20, 30, 40, 50, 60})
        text += "2/4/50/" + std::to_string(delay) + ", ";
    text += "2/4/50/1 x" + std::to_string(GameRules::kMaxLevelEntries - 14) + "\n";
    const LevelFileContents contents = readLevels(text);
    ASSERT_TRUE(contents.errors.empty()) << contents.errors.front().message;
    ASSERT_EQ(contents.levels.size(), 1u);
    EXPECT_EQ(contents.levels[0].entries.size(), std::size_t(GameRules::kMaxLevelEntries));
    EXPECT_EQ(contents.levels[0].entries[0].delay, 7);
}

// The entry limit is what keeps every tag an entry gets inside the range the
// completion check and the hit tests look in.
TEST(LevelFileTest, EveryEntryIndexUpToTheLimitKeepsItsObjectsTagInItsRange)
{
    const int lastIndex = GameRules::kMaxLevelEntries - 1;
    for (const ObjectFactory::Row& row : ObjectFactory::rows()) {
        if (!row.addsEntryIndex) continue;
        SCOPED_TRACE(row.type);
        const bool astronaut = row.tag == GameRules::kAstronautTagBase;
        const int first = astronaut ? GameRules::kAstronautFirst : GameRules::kHostileFirst;
        const int last = astronaut ? GameRules::kAstronautLast : GameRules::kHostileLast;
        EXPECT_GE(row.tag + 1, first);
        EXPECT_LE(row.tag + lastIndex, last);
    }
    EXPECT_LT(GameRules::kPointsTagBase + lastIndex, GameRules::kAstronautFirst);
}

// Every kind the factory creates can be named in a level, by exactly the
// row's entry name; the reader alone, without the rows, takes numbers only.
TEST(EntryNotationTest, NamesAreTheFactoryRowsEntryNames)
{
    for (const ObjectFactory::Row& row : ObjectFactory::rows()) {
        SCOPED_TRACE(row.entryName);
        std::vector<LevelEntry> entries;
        EntryError error;
        const std::string item = std::string(row.entryName) + "/4/50/1";
        ASSERT_TRUE(
            EntryNotation::parseItem(item, entries, error, EntryNotation::Delays::Any, &ObjectFactory::typeNamed))
            << error.message;
        EXPECT_EQ(entries, (std::vector<LevelEntry>{{int(row.type), 4, 50, 1}}));
        EXPECT_FALSE(EntryNotation::parseItem(item, entries, error));
        EXPECT_EQ(error.message, "unknown type " + std::string(row.entryName));
    }
    EXPECT_EQ(ObjectFactory::typeNamed("Scout"), kObjectTypeScout);
    EXPECT_FALSE(ObjectFactory::typeNamed("scout").has_value());
    EXPECT_FALSE(ObjectFactory::typeNamed("BubbleBug").has_value()) << "released only by a dying Scout";
    EXPECT_FALSE(ObjectFactory::typeNamed("").has_value());
}

TEST(LevelFileTest, TheShippedFileHasNoFault)
{
    eng::FileUtils& files = eng::FileUtils::instance();
    files.setSearchPaths(eng::assetSearchPaths(gameIdentity()));
    const std::optional<std::string> text = files.readText("levels.txt");
    ASSERT_TRUE(text.has_value());
    const LevelFileContents contents = readLevels(*text);
    for (const LevelFileError& error : contents.errors)
        ADD_FAILURE() << LevelFile::describe("levels.txt", error);
    EXPECT_EQ(contents.levels.size(), std::size_t(GameRules::kAreas * GameRules::kLevelsPerArea));
}

} // namespace
