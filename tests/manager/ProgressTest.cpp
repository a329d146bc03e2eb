// The stars of each level and which levels they open, the restart point,
// whether a game is in progress and the flags that rate the level being
// played: read and written through the store under the names every save uses.
#include "support/GameTestFixture.h"

#include "app/GameApplication.h"
#include "data/PlistValue.h"
#include "manager/GameRules.h"
#include "manager/Progress.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using eng::PlistValue;

// Progress keeps stars, restart point, game-over state and level flags in the store, and the tests
// check both the rules for reading them and what survives a reload. Some tests write through the
// setters, save and reload; others write a settings file by hand and load it, which brings in
// values the game might find in a save. Whether a level is open follows from the stars of the
// level before it. Whether a game can be resumed follows from the game-over state together with
// the restart point.
class ProgressTest : public GameTestFixture {
  protected:
    // Reloads the store from its file: only saved values survive.
    Progress reloaded()
    {
        // There is no flush here, so a test has to call save() before it expects its changes to
        // come back.
        store().openAt(storeDir().string());
        return Progress();
    }
    // The progress of a store file holding `saved`.
    Progress loadedFrom(const PlistValue& saved)
    {
        // The folder may not exist yet when no store has been written. Without it the stream below
        // could not create the file.
        std::filesystem::create_directories(storeDir());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before reloaded() opens it.
        std::ofstream(storeDir() / "settings.plist") << saved.toXml();
        return reloaded();
    }
};

// Compares field by field, so a failure names the field that differs.
void expectSamePoint(const RestartPoint& actual, const RestartPoint& expected)
{
    EXPECT_EQ(actual.area, expected.area);
    EXPECT_EQ(actual.level, expected.level);
    EXPECT_EQ(actual.score, expected.score);
    EXPECT_EQ(actual.lives, expected.lives);
}

TEST_F(ProgressTest, FirstRunHasNoStarsOnlyTheFirstLevelOpenAndNothingToResume)
{
    GameApplication::loadDefaults();
    const Progress progress;
    for (int area = 1; area <= GameRules::kAreas; ++area) {
        for (int level = 1; level <= GameRules::kLevelsPerArea; ++level) {
            SCOPED_TRACE(std::to_string(area) + "-" + std::to_string(level));
            EXPECT_EQ(progress.stars(area, level), 0);
            EXPECT_EQ(progress.isOpen(area, level), area == 1 && level == 1);
        }
    }
    // A store without a saved game counts as game over, and that is why the last check finds
    // nothing to resume although a default restart point exists.
    EXPECT_TRUE(progress.isGameOver());
    expectSamePoint(progress.restartPoint(), RestartPoint{});
    EXPECT_FALSE(progress.gameToResume());
}

TEST_F(ProgressTest, SavedProgressSurvivesAReload)
{
    Progress progress;
    progress.setStars(3, 2, 2);
    // The order is area, level, score, lives. The four values all differ, so two swapped fields
    // would be noticed.
    progress.setRestartPoint({5, 4, 123'450, 7});
    progress.setGameOver(false);
    // The order matters: clearing after markDeath() would take the mark away again.
    progress.clearLevelFlags();
    progress.markDeath();
    progress.save();

    const Progress again = reloaded();
    EXPECT_EQ(again.stars(3, 2), 2);
    EXPECT_EQ(again.stars(2, 3), 0) << "area and level are not swapped";
    expectSamePoint(again.restartPoint(), {5, 4, 123'450, 7});
    ASSERT_TRUE(again.gameToResume());
    expectSamePoint(*again.gameToResume(), {5, 4, 123'450, 7});
    EXPECT_TRUE(again.diedInLevel());
    EXPECT_FALSE(again.rescuedAll());
}

TEST_F(ProgressTest, ASaveOfAnEarlierVersionLoads)
{
    // Stars are stored under the area and level, so "Area8-4" is level 4 of area 8. The file is
    // written by hand, so a renamed key in Progress fails here even if its own reading and writing
    // still agree.
    const Progress progress = loadedFrom(PlistValue::makeDictionary({
        {"Area1-1", PlistValue::makeInteger(3)},
        {"Area1-2", PlistValue::makeInteger(1)},
        {"Area8-4", PlistValue::makeInteger(2)},
        {"RestoreAreaA", PlistValue::makeInteger(1)},
        {"RestoreAreaB", PlistValue::makeInteger(3)},
        {"RestoreScore", PlistValue::makeInteger(-40)},
        {"RestoreLives", PlistValue::makeInteger(0)},
        {"GameOver", PlistValue::makeBoolean(false)},
        {"CurrentAreaDeath", PlistValue::makeBoolean(false)},
        {"CurrentAreaSavedAll", PlistValue::makeBoolean(true)},
    }));
    EXPECT_EQ(progress.stars(1, 1), 3);
    EXPECT_EQ(progress.stars(8, 4), 2);
    // Level 1-2 has one star, which opens 1-3. Level 1-3 has none, so 1-4 stays closed.
    EXPECT_TRUE(progress.isOpen(1, 3));
    EXPECT_FALSE(progress.isOpen(1, 4));
    ASSERT_TRUE(progress.gameToResume());
    // A negative score is kept as it is, and 0 lives is a valid count, so neither is replaced by a
    // default.
    expectSamePoint(*progress.gameToResume(), {1, 3, -40, 0});
    EXPECT_FALSE(progress.diedInLevel());
    EXPECT_TRUE(progress.rescuedAll());
}

TEST_F(ProgressTest, ALevelOpensOnceTheOneBeforeItHasAStar)
{
    struct Case {
        int area, level;
        int previousArea, previousLevel; // 0: none
        bool open;
    };
    // The level before the first of an area is the last of the area before, so a star on 1-4 opens
    // 2-1 but one on 1-3 doesn't. Levels outside areas 1 to 8 or levels 1 to 4 stay closed even
    // when the one before has its star, as 9-1 and 1-5 show.
    const Case cases[] = {
        {1, 1, 0, 0, true},  {1, 2, 1, 1, true},  {2, 1, 1, 4, true},  {8, 4, 8, 3, true},
        {1, 3, 1, 1, false}, {2, 1, 1, 3, false}, {3, 1, 2, 1, false}, // the star is on another level
        {0, 1, 0, 0, false}, {9, 1, 8, 4, false}, {1, 0, 0, 0, false}, {1, 5, 1, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + "-" + std::to_string(c.level));
        // Opening the store again drops what wasn't saved, and no row saves, so a star set for one
        // row can't open the level of another.
        store().openAt(storeDir().string() + "/case-" + std::to_string(c.area) + "-" + std::to_string(c.level));
        Progress progress;
        if (c.previousArea != 0) progress.setStars(c.previousArea, c.previousLevel, 1);
        EXPECT_EQ(progress.isOpen(c.area, c.level), c.open);
    }
}

TEST_F(ProgressTest, AStarRatingOutOfRangeReadsAsNoneAndOpensNothing)
{
    // -1 and 4 lie just outside the range 0 to 3, 1 << 40 doesn't fit in 32 bits, and the last
    // value is a text. None is clamped: 4 reads as no star, not as three.
    for (const PlistValue& stored : {PlistValue::makeInteger(-1), PlistValue::makeInteger(4),
                                     PlistValue::makeInteger(1LL << 40), PlistValue::makeString("three")}) {
        SCOPED_TRACE(stored.toXml());
        const Progress progress = loadedFrom(PlistValue::makeDictionary({{"Area2-1", stored}}));
        EXPECT_EQ(progress.stars(2, 1), 0);
        EXPECT_FALSE(progress.isOpen(2, 2));
    }
}

TEST_F(ProgressTest, SparesOutOfRangeReadAsTheStartLives)
{
    struct Case {
        PlistValue stored;
        int lives;
    };
    // 0 and 9 are the limits and are kept, while -1 and 10 lie just outside and read as 5. So 10
    // is not cut down to 9.
    const Case cases[] = {
        {PlistValue::makeInteger(-1), 5},
        {PlistValue::makeInteger(10), 5},
        {PlistValue::makeInteger(0), 0},
        {PlistValue::makeInteger(9), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toXml());
        const Progress progress = loadedFrom(PlistValue::makeDictionary({{"RestoreLives", c.stored}}));
        EXPECT_EQ(progress.restartPoint().lives, c.lives);
    }
}

TEST_F(ProgressTest, OnlyAGameLeftInProgressAtARealLevelIsResumed)
{
    struct Case {
        bool gameOver;
        int area, level;
        bool resumed;
    };
    // Resuming needs both a game not over and a level that exists. Rows one and two differ only in
    // the first condition; the others have an area of 0 or 9, or a level of 0 or 5, each just
    // outside its range.
    const Case cases[] = {
        {false, 3, 2, true},  {true, 3, 2, false},  {false, 0, 1, false},
        {false, 9, 1, false}, {false, 1, 0, false}, {false, 1, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + "-" + std::to_string(c.level) + (c.gameOver ? " over" : ""));
        Progress progress;
        // Both values are set in every row, so what an earlier row left in the store doesn't
        // affect this one.
        progress.setGameOver(c.gameOver);
        progress.setRestartPoint({c.area, c.level, 100, 3});
        EXPECT_EQ(progress.gameToResume().has_value(), c.resumed);
    }
}

TEST_F(ProgressTest, MovingTheRestartPointToALevelKeepsItsScoreAndLives)
{
    Progress progress;
    progress.setRestartPoint({2, 3, 9'000, 4});
    // Only area and level change. The score of 9,000 and the 4 lives stay, where setRestartPoint()
    // would need all four values.
    progress.setRestartLevel(6, 1);
    expectSamePoint(progress.restartPoint(), {6, 1, 9'000, 4});
}

TEST_F(ProgressTest, ALevelStartClearsEveryFlagOfTheLevelBefore)
{
    Progress progress;
    // Both flags are set first, so the clearing has something to undo. Otherwise the checks would
    // also pass if it did nothing.
    progress.markDeath();
    progress.markAllRescued();
    progress.clearLevelFlags();
    progress.save();
    EXPECT_FALSE(reloaded().diedInLevel());
    EXPECT_FALSE(reloaded().rescuedAll());
    // The two flags nothing reads are written too, as every save has them.
    EXPECT_TRUE(store().hasKey("CurrentAreaCompleted"));
    EXPECT_TRUE(store().hasKey("CurrentAreaKonamiCode"));
}

} // namespace
