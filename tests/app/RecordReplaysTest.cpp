// Which run files the records keep: a game that enters the table keeps its
// run (written before the game-over path enters it), one that does not is
// not kept, a level's cut is kept while its best names it, and a file goes
// once no entry names it.
#include "support/GameTestFixture.h"

#include "app/RecordReplays.h"
#include "manager/GameManager.h"
#include "records/RecordKeeper.h"

#include <filesystem>

namespace {

class RecordReplaysTest : public GameTestFixture {
  protected:
    RecordKeeper& keeper() { return GameManager::sharedGameManager()->getRecords(); }
    std::filesystem::path folder() const { return storeDir() / "replays"; }

    // A game of 1-1 (won with two stars) and 1-2, ending on this score.
    static Replay game(long long score)
    {
        Replay run;
        run.gameVersion = "test";
        for (int level = 1; level <= 2; ++level) {
            ReplaySegment& segment = run.segments.emplace_back();
            segment.start.level = level;
            segment.start.lives = 3;
            segment.start.random[0] = 1;
            segment.start.windowWidth = 480;
            segment.start.windowHeight = 320;
            segment.start.followsOn = level > 1;
            segment.steps = 600;
        }
        run.segments[0].stars = 2;
        run.end = {.area = 1, .level = 2, .score = score, .levelsCleared = 1, .stars = 2, .gameOver = true};
        return run;
    }

    // The tally of 1-1, then the run to game over: the order the game has.
    void play(RecordReplays& files, long long score)
    {
        files.runStarted();
        keeper().levelStarted(0, 0);
        keeper().levelCleared(1, 1, 2, 1000, 10);
        GameState tally = GameManager::sharedGameManager()->getState();
        tally.currentScore = 1000;
        keeper().submitScore(tally);
        files.keep(game(score), true);
        GameState over = tally;
        over.currentScore = score;
        over.currentAreaB = 2;
        keeper().submitScore(over);
    }
};

TEST_F(RecordReplaysTest, AGameInTheTableKeepsItsRunAndALevelItsCut)
{
    RecordReplays files(folder().string(), keeper());
    play(files, 5000);
    ASSERT_EQ(keeper().records().games().size(), 1u);
    const std::string run = keeper().records().games()[0].replay;
    const std::string level = keeper().records().level(1, 1)->replay;
    EXPECT_EQ(level, RecordKeeper::levelReplayFile(run, 1, 1));
    EXPECT_TRUE(std::filesystem::exists(folder() / run));
    EXPECT_TRUE(std::filesystem::exists(folder() / level));

    // Ten better games push it out of the table; a better clear of 1-1
    // takes the level's best. Its files go with the next tidy.
    Records& records = keeper().records();
    for (int i = 0; i < 10; ++i)
        records.enterGame({"ACE", 9000 + i, 1, 1, 0, "2027-01-02", false, {}});
    records.enterLevel(1, 1, {5000, 3, 100, "run-other-1-1.replay"}, "2027-01-02");
    files.tidy();
    EXPECT_FALSE(std::filesystem::exists(folder() / run));
    EXPECT_FALSE(std::filesystem::exists(folder() / level));
    EXPECT_EQ(keeper().records().level(1, 1)->replay, "") << "its file never was: the link is forgotten";
}

TEST_F(RecordReplaysTest, AGameOutsideTheTableKeepsNoRun)
{
    Records& records = keeper().records();
    for (int i = 0; i < 10; ++i)
        records.enterGame({"ACE", 9000 + i, 1, 1, 0, "2027-01-02", false, {}});
    RecordReplays files(folder().string(), keeper());
    play(files, 10);
    const std::string level = keeper().records().level(1, 1)->replay;
    ASSERT_FALSE(level.empty());
    EXPECT_TRUE(std::filesystem::exists(folder() / level)) << "the level's best still names its cut";
    std::size_t runFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        runFiles += entry.path().filename().string().starts_with("run-") ? 1 : 0;
    EXPECT_EQ(runFiles, 1u);
}

// Two runs in one second get names apart, and so do their levels.
TEST_F(RecordReplaysTest, RunsOfOneSecondAreNamedApart)
{
    RecordReplays files(folder().string(), keeper());
    play(files, 5000);
    play(files, 6000);
    ASSERT_EQ(keeper().records().games().size(), 2u);
    EXPECT_NE(keeper().records().games()[0].replay, keeper().records().games()[1].replay);
    for (const GameRecord& game : keeper().records().games())
        EXPECT_TRUE(std::filesystem::exists(folder() / game.replay)) << game.replay;
}

} // namespace
