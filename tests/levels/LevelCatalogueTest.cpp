// The level catalogue against the summary of the 32 levels: backgrounds,
// entry counts, stream lengths, enemy kinds, astronauts and boss places.
#include "support/GameTestFixture.h"

#include "app/GameIdentity.h"
#include "data/FileUtils.h"
#include "level/GameLevel.h"
#include "levels/LevelCatalogue.h"
#include "platform/AssetSearchPaths.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// Compares the level catalogue with a hand-kept summary of each level, so that an unintended edit
// of the level data shows up as a failed test. LevelCatalogueTest sets the asset search paths
// before each test, and the tests then go through the catalogue's lookups. One test walks the
// catalogue and kSummary side by side by index, which makes the order of the rows matter, while
// another finds each level by area and number and totals its entries. The notation tests need no
// level and parse literal strings. LevelBuildTest goes one step further and checks that a
// GameLevel keeps what its definition says.
struct Summary {
    int area, level;
    const char* background;
    std::size_t entries; // index 0 included
    int streamSeconds;   // the delays of the released entries added up
    // The different types released from index 1 on, without astronauts and bosses. Being a set, it
    // says nothing about how many of each there are.
    std::set<int> enemyTypes;
    int bossType; // 0: no boss
    // Position in the whole entry list, counted from index 0. It is not read when bossType is 0.
    std::size_t bossIndex;
};

const Summary kSummary[] = {
    {1, 1, "Moon-1.png", 39, 77, {2, 3, 5, 6, 7}, 0, 0},
    {1, 2, "Moon-2.png", 50, 81, {2, 3, 5, 6, 7}, 0, 0},
    {1, 3, "Moon-3.png", 45, 73, {2, 3, 5, 6, 7}, 0, 0},
    {1, 4, "Moon-4.png", 46, 87, {2, 3, 5, 6, 7}, 23, 42},
    {2, 1, "Mars-1.png", 45, 83, {2, 3, 5, 7, 8, 9}, 0, 0},
    {2, 2, "Mars-2.png", 45, 80, {3, 5, 6, 7, 8, 9}, 0, 0},
    {2, 3, "Mars-3.png", 44, 81, {2, 3, 5, 6, 7, 8, 9}, 0, 0},
    {2, 4, "Mars-4.png", 41, 83, {2, 3, 5, 6, 7, 8, 9}, 24, 36},
    {3, 1, "Asteroid-Belt-1.png", 38, 68, {3, 5, 6, 7, 8, 10, 11}, 0, 0},
    {3, 2, "Asteroid-Belt-2.png", 53, 93, {2, 3, 5, 7, 9, 10, 11}, 0, 0},
    {3, 3, "Asteroid-Belt-3.png", 43, 77, {3, 5, 6, 7, 9, 10, 11}, 0, 0},
    {3, 4, "Asteroid-Belt-4.png", 40, 93, {2, 3, 7, 8, 9, 10, 11}, 25, 34},
    {4, 1, "Jupiter-1.png", 40, 77, {3, 6, 7, 8, 9, 10, 11, 12}, 0, 0},
    {4, 2, "Jupiter-2.png", 42, 75, {3, 5, 7, 9, 10, 11, 12}, 0, 0},
    {4, 3, "Jupiter-3.png", 45, 85, {2, 3, 5, 6, 7, 8, 9, 10, 12}, 0, 0},
    {4, 4, "Jupiter-4.png", 45, 82, {2, 3, 5, 6, 7, 8, 9, 10}, 26, 37},
    {5, 1, "Saturn-1.png", 44, 78, {3, 6, 7, 9, 10, 11, 12, 13}, 0, 0},
    {5, 2, "Saturn-2.png", 44, 76, {3, 5, 8, 9, 10, 13}, 0, 0},
    {5, 3, "Saturn-3.png", 49, 91, {2, 3, 6, 7, 8, 9, 10, 12, 13}, 0, 0},
    {5, 4, "Saturn-4.png", 39, 80, {2, 3, 5, 6, 8, 9, 11, 12, 13}, 27, 35},
    {6, 1, "Uranus-1.png", 41, 83, {3, 7, 8, 9, 10, 13, 14}, 0, 0},
    {6, 2, "Uranus-2.png", 44, 77, {3, 5, 7, 8, 9, 10, 11, 12, 13, 14}, 0, 0},
    {6, 3, "Uranus-3.png", 42, 73, {3, 7, 8, 10, 11, 13, 14}, 0, 0},
    {6, 4, "Uranus-4.png", 45, 72, {2, 5, 6, 7, 8, 9, 10, 11, 12, 14}, 28, 39},
    {7, 1, "Neptune-1.png", 47, 82, {3, 5, 7, 9, 12, 13, 14, 15}, 0, 0},
    {7, 2, "Neptune-2.png", 48, 77, {3, 8, 9, 10, 11, 12, 14, 15}, 0, 0},
    {7, 3, "Neptune-3.png", 54, 77, {3, 6, 7, 9, 11, 13, 15}, 0, 0},
    {7, 4, "Neptune-4.png", 45, 70, {3, 5, 6, 7, 8, 10, 12, 14}, 29, 38},
    {8, 1, "Beyond-1.png", 58, 85, {2, 3, 5, 6, 7, 8, 9, 10, 11, 15, 16}, 0, 0},
    {8, 2, "Beyond-2.png", 49, 82, {2, 3, 7, 8, 9, 12, 14, 15, 16}, 0, 0},
    {8, 3, "Beyond-3.png", 63, 96, {3, 5, 6, 7, 9, 10, 11, 14, 15, 16}, 0, 0},
    {8, 4, "Beyond-4.png", 58, 85, {3, 5, 7, 8, 9, 10, 14, 15, 16}, 30, 57},
};

// Narrower than what the level file reader accepts: -1 is a valid delay there, but a catalogue
// level using it after index 0 fails here.
constexpr int kAllowedDelays[] = {0, 1, 2, 3, 5, 10, 15, 20, 30, 40, 50, 60};
constexpr int kAstronaut = 20;

// Types 21 and 22 fall outside the range, so they would land in the enemy set and break the
// comparison with enemyTypes.
bool isBoss(int type) { return type >= 23 && type <= 30; }

// The catalogue is read from the shipped data file, found where the game
// finds it.
class LevelCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::FileUtils::instance().setSearchPaths(eng::assetSearchPaths(gameIdentity())); }
};

TEST_F(LevelCatalogueTest, HoldsTheThirtyTwoLevelsInOrder)
{
    const auto levels = LevelCatalogue::definitions();
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(levels.size(), std::size(kSummary));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Summary& s = kSummary[i];
        SCOPED_TRACE(std::to_string(s.area) + "-" + std::to_string(s.level));
        EXPECT_EQ(levels[i].area, s.area);
        EXPECT_EQ(levels[i].level, s.level);
        EXPECT_EQ(levels[i].background, s.background);
        // An address comparison, so definitions() has to hand out a view of the catalogue's own
        // storage. A container returned by value would hold copies at other addresses.
        EXPECT_EQ(LevelCatalogue::find(s.area, s.level), &levels[i]);
    }
    // One step outside each end: areas run from 1 to 8 and levels from 1 to 4.
    EXPECT_EQ(LevelCatalogue::find(0, 1), nullptr);
    EXPECT_EQ(LevelCatalogue::find(9, 1), nullptr);
    EXPECT_EQ(LevelCatalogue::find(1, 0), nullptr);
    EXPECT_EQ(LevelCatalogue::find(1, 5), nullptr);
}

TEST_F(LevelCatalogueTest, EachLevelMatchesItsSummary)
{
    for (const Summary& s : kSummary) {
        SCOPED_TRACE(std::to_string(s.area) + "-" + std::to_string(s.level));
        const std::vector<LevelEntry> entries = LevelCatalogue::entries(*LevelCatalogue::find(s.area, s.level));
        ASSERT_EQ(entries.size(), s.entries);
        int stream = 0, astronauts = 0;
        std::set<int> enemies;
        std::vector<std::size_t> bosses;
        // Index 0 is skipped because the stream never releases it. Counting it would add its delay
        // to the total and, in 3-2, put type 11000 among the enemies.
        for (std::size_t i = 1; i < entries.size(); ++i) {
            const LevelEntry& e = entries[i];
            stream += e.delay;
            if (e.type == kAstronaut) {
                ++astronauts;
            } else if (isBoss(e.type)) {
                bosses.push_back(i);
            } else {
                enemies.insert(e.type);
            }
            EXPECT_NE(std::find(std::begin(kAllowedDelays), std::end(kAllowedDelays), e.delay),
                      std::end(kAllowedDelays))
                << "index " << i;
            // 1 to 4 are the edges and 5 asks for a random one.
            EXPECT_GE(e.position, 1) << "index " << i;
            EXPECT_LE(e.position, 5) << "index " << i;
        }
        EXPECT_EQ(stream, s.streamSeconds);
        EXPECT_EQ(astronauts, 8);
        EXPECT_EQ(enemies, s.enemyTypes);
        if (s.bossType == 0) {
            EXPECT_TRUE(bosses.empty());
        } else {
            // Stops here unless there is exactly one boss, since bosses[0] is read next.
            ASSERT_EQ(bosses.size(), 1u);
            EXPECT_EQ(bosses[0], s.bossIndex);
            EXPECT_EQ(entries[bosses[0]].type, s.bossType);
        }
    }
}

TEST_F(LevelCatalogueTest, KeepsTheOddEntriesAtIndexZeroAndTheBossAtTheEndOfEightFour)
{
    // Types 11000 and 11100 have no factory row, but the catalogue must still hand these entries
    // over unchanged, as index 0 counts towards every later entry's index and so towards its tag.
    EXPECT_EQ(LevelCatalogue::entries(*LevelCatalogue::find(3, 2)).front(), (LevelEntry{11000, 4, 10, 3}));
    EXPECT_EQ(LevelCatalogue::entries(*LevelCatalogue::find(3, 4)).front(), (LevelEntry{11100, 1, 60, 5}));
    // 8-4 has 58 entries, so its boss at index 57 is the last one.
    EXPECT_EQ(LevelCatalogue::entries(*LevelCatalogue::find(8, 4)).back(), (LevelEntry{30, 2, 90, 2}));
    // 2-1's astronaut at index 3 waits 5 s before the next entry.
    EXPECT_EQ(LevelCatalogue::entries(*LevelCatalogue::find(2, 1))[3], (LevelEntry{20, 5, 1000, 5}));
}

TEST_F(LevelCatalogueTest, ReadsTheListNotation)
{
    // An item reads type/position/offset/delay. The optional repeat count writes the same entry
    // out that many times in place, so x3 gives three equal neighbours.
    EXPECT_EQ(EntryNotation::parseList("3/4/30/1 x3, 20/5/1000/0"),
              (std::vector<LevelEntry>{{3, 4, 30, 1}, {3, 4, 30, 1}, {3, 4, 30, 1}, {20, 5, 1000, 0}}));
    EXPECT_EQ(EntryNotation::parseList("-1/2/3/-1"), (std::vector<LevelEntry>{{-1, 2, 3, -1}}));
    // Malformed items are left out, the rest stays.
    EXPECT_EQ(EntryNotation::parseList("1/2/3, 4/5/6/7 x0, 8/9/10/11 y2, , 2/2/2/2"),
              (std::vector<LevelEntry>{{2, 2, 2, 2}}));
    // A repeat count in the millions is a typing error, not a request for gigabytes.
    EXPECT_EQ(EntryNotation::parseList("1/2/3/4 x1000").size(), 1000u);
    // 1001 is the first count past the limit and 2147483647 the largest 32-bit int. Such an item
    // is dropped whole, not cut down to 1000, and the item after it is still read.
    EXPECT_EQ(EntryNotation::parseList("1/2/3/4 x1001, 5/6/7/8 x2147483647, 2/2/2/2"),
              (std::vector<LevelEntry>{{2, 2, 2, 2}}));
    EXPECT_TRUE(EntryNotation::parseList("").empty());
}

// Play order comes from the file: after an area's boss level the next
// area's first, after a level the file left out the one after it, nothing
// after the last.
TEST_F(LevelCatalogueTest, TheLevelAfterComesFromTheFile)
{
    struct Case {
        int area, level, nextArea, nextLevel;
    };
    // The given level need not exist: 0-0 leads to the very first level, and 2-9 to 3-1 because no
    // level of area 2 comes after it.
    const Case cases[] = {{1, 1, 1, 2}, {1, 4, 2, 1}, {3, 3, 3, 4}, {7, 4, 8, 1}, {0, 0, 1, 1}, {2, 9, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + "-" + std::to_string(c.level));
        const LevelDefinition* next = LevelCatalogue::after(c.area, c.level);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->area, c.nextArea);
        EXPECT_EQ(next->level, c.nextLevel);
    }
    // 8-4 is the last level, and 9-1 lies beyond it, so neither has a successor.
    EXPECT_EQ(LevelCatalogue::after(8, 4), nullptr);
    EXPECT_EQ(LevelCatalogue::after(9, 1), nullptr);
}

class LevelBuildTest : public GameTestFixture {};

TEST_F(LevelBuildTest, EachLevelIsBuiltFromItsDefinition)
{
    for (const LevelDefinition& d : LevelCatalogue::definitions()) {
        SCOPED_TRACE(std::to_string(d.area) + "-" + std::to_string(d.level));
        // The definition is const, so create cannot move its contents away and d is still whole
        // for the comparisons below.
        eng::RefPtr<GameLevel> level = GameLevel::create(d);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->getBackgroundImage(), d.background);
        EXPECT_EQ(level->getArea(), d.area);
        EXPECT_EQ(level->getLevel(), d.level);
        // Compares the full list, index 0 included, so a level that dropped the unreleased entry
        // and shifted the others would fail.
        EXPECT_EQ(level->getLevelEntries(), d.entries);
    }
}

} // namespace
