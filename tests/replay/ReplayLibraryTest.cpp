// The replays kept in the data folder: which runs stay, which go, and that
// the folder never holds more than its fixed set of files.
#include "replay/ReplayLibrary.h"
#include "replay/ReplayCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A run over `levels` levels from 1-1; each level won with `stars` and
// 1000 points.
Replay run(std::int64_t when, int levels, int stars, long long pointsPerLevel = 1000)
{
    Replay replay;
    replay.gameVersion = "0.1.0";
    replay.recordedAt = when;
    // Segment i starts with the points of the levels before it, so a level's end score is the next
    // one's start score: three levels at 1000 start at 0, 1000 and 2000, and the run ends at 3000.
    for (int i = 0; i < levels; ++i) {
        ReplaySegment segment;
        // Four levels make an area: i = 3 is 1-4, i = 4 is 2-1.
        segment.start.area = 1 + i / 4;
        segment.start.level = 1 + i % 4;
        segment.start.score = i * pointsPerLevel;
        segment.start.lives = 5;
        segment.start.random[0] = 1;
        segment.start.windowWidth = 1280;
        segment.start.windowHeight = 720;
        segment.start.followsOn = i > 0;
        segment.steps = 600;
        segment.stars = stars;
        replay.segments.push_back(segment);
    }
    // The end names the last level played, so levels must be at least 1; back() on an empty vector
    // is undefined.
    replay.end.area = replay.segments.back().start.area;
    replay.end.level = replay.segments.back().start.level;
    replay.end.score = levels * pointsPerLevel;
    replay.end.levelsCleared = levels;
    replay.end.stars = levels * stars;
    replay.end.gameOver = true;
    return replay;
}

class ReplayLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        folder_ = fs::path(::testing::TempDir()) / ("replay-library-" + std::to_string(::getpid()));
        // The process id keeps test processes running side by side apart, but tests within one
        // process share the path, so leftovers go first. The folder is not created here: each
        // library gets a path that does not exist yet.
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Counts every entry whatever its name, so a stray file would show too. The iterator throws if
    // the folder is missing, so call this only after something was kept.
    [[nodiscard]] std::size_t files() const
    {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_))
            ++n;
        return n;
    }

    fs::path folder_;
};

TEST_F(ReplayLibraryTest, KeepsTheLastTwentyRunsAndNothingMore)
{
    ReplayLibrary library(folder_.string());
    // The runs differ only in their time, 1001 to 1025, so age alone decides which go.
    for (int i = 1; i <= 25; ++i)
        ASSERT_TRUE(library.keep(run(1000 + i, 1, 1)));
    std::vector<std::int64_t> recent;
    for (const KeptReplay& kept : library.list()) {
        if (kept.slot == KeptReplay::Slot::Recent) recent.push_back(kept.recordedAt);
    }
    // Stops here on a wrong count, since front() and back() need a filled vector.
    ASSERT_EQ(recent.size(), ReplayLibrary::kRecentRuns);
    EXPECT_EQ(recent.front(), 1025) << "newest first";
    EXPECT_EQ(recent.back(), 1006) << "the five oldest went";
    EXPECT_EQ(files(), ReplayLibrary::kRecentRuns + 2) << "the recent runs, the best game, 1-1's best";
}

TEST_F(ReplayLibraryTest, ABestIsReplacedOnlyByABetterRun)
{
    ReplayLibrary library(folder_.string());
    // The bests to beat: two stars on 1-1, and a game score of 2 x 1000 = 2000.
    ASSERT_TRUE(library.keep(run(1, 2, 2)));
    struct Case {
        const char* name;
        Replay replay;
        int levelStarsAfter; // 1-1's best
        long long gameScoreAfter;
    };
    // The cases build on each other, in this order. A level best goes by stars and the game best
    // by score: one star with 5000 points takes the game best from 2000 but leaves 1-1's two
    // stars, and at the end 3 x 2000 = 6000 beats 5000.
    const Case cases[] = {
        {"fewer stars, more points", run(2, 1, 1, 5000), 2, 5000},
        {"the same stars, fewer points", run(3, 1, 2, 500), 2, 5000},
        {"more stars", run(4, 1, 3, 10), 3, 5000},
        {"a longer game with a higher score", run(5, 3, 1, 2000), 3, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(library.keep(c.replay));
        // No run here has -1, so a best missing from the list fails the checks below.
        int levelStars = -1;
        long long gameScore = -1;
        for (const KeptReplay& kept : library.list()) {
            if (kept.slot == KeptReplay::Slot::LevelBest && kept.area == 1 && kept.level == 1) levelStars = kept.stars;
            if (kept.slot == KeptReplay::Slot::GameBest) gameScore = kept.score;
        }
        EXPECT_EQ(levelStars, c.levelStarsAfter);
        EXPECT_EQ(gameScore, c.gameScoreAfter);
    }
}

TEST_F(ReplayLibraryTest, ALevelBestIsThatLevelAloneEndingWhereTheNextStarts)
{
    ReplayLibrary library(folder_.string());
    ASSERT_TRUE(library.keep(run(1, 3, 2)));
    for (const KeptReplay& kept : library.list()) {
        if (kept.slot != KeptReplay::Slot::LevelBest || kept.level != 2) continue;
        Replay level;
        std::string error;
        ASSERT_TRUE(library.load(kept, level, error)) << error;
        EXPECT_EQ(level.kind, Replay::Kind::Level);
        ASSERT_EQ(level.segments.size(), 1u);
        EXPECT_EQ(level.segments[0].start.level, 2);
        EXPECT_EQ(level.end.level, 3);
        // The score runs on through the game: 1-2 starts at 1000 and ends at 2000, the start of
        // 1-3, not at its own 1000 points.
        EXPECT_EQ(level.end.score, 2000);
        EXPECT_FALSE(level.end.endedByEvent());
        EXPECT_EQ(level.end.levelsCleared, 1);
        return;
    }
    FAIL() << "no best for 1-2";
}

TEST_F(ReplayLibraryTest, TheRunInProgressIsKeptUntilARunEnds)
{
    ReplayLibrary library(folder_.string());
    EXPECT_FALSE(library.inProgress());
    Replay open = run(7, 2, 0);
    // run() makes only finished runs, so the game over is taken back.
    open.end.gameOver = false;
    ASSERT_TRUE(library.saveInProgress(open));
    ASSERT_TRUE(library.inProgress());
    EXPECT_EQ(*library.inProgress(), open);
    // The run that ends is another one than the run saved, and still clears it.
    ASSERT_TRUE(library.keep(run(8, 1, 1)));
    EXPECT_FALSE(library.inProgress()) << "a run that ended is no longer in progress";
}

TEST_F(ReplayLibraryTest, DamagedFilesAreLeftOutAndReplaced)
{
    ReplayLibrary library(folder_.string());
    for (int i = 1; i <= 20; ++i)
        ASSERT_TRUE(library.keep(run(100 + i, 1, 1)));
    // A recent run cut short: listed no more, and the first to be replaced.
    const fs::path damaged = folder_ / "recent-07.replay";
    fs::resize_file(damaged, 10);
    EXPECT_EQ(library.list().size(), 2 + ReplayLibrary::kRecentRuns - 1);
    ASSERT_TRUE(library.keep(run(500, 1, 1)));
    Replay replaced;
    std::string error;
    // Read by path, not through the list, to show that the damaged file's place was taken rather
    // than that of the oldest good run, 101.
    ASSERT_TRUE(replaycodec::readFile(damaged.string(), replaced, error)) << error;
    EXPECT_EQ(replaced.recordedAt, 500);
    EXPECT_EQ(files(), ReplayLibrary::kRecentRuns + 2);
}

} // namespace
