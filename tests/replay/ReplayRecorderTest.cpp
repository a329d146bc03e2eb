// What the recorder makes of a run: levels as they start, input only inside
// a run and while attached, the end as it comes, and a run left in progress
// going on when the game resumes it.
#include "replay/ReplayRecorder.h"
#include "core/Director.h"
#include "core/Random.h"
#include "input/KeyboardControls.h"
#include "manager/GameManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ReplayRecorderTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Director, GameManager and the generator are shared by the whole process, so what an
        // earlier test left in them is cleared before the recorder attaches.
        eng::Director::instance().reset();
        GameManager::sharedGameManager()->restoreStartValues();
        eng::Random::instance().seed(3);
        recorder.setRunFinished([this](const Replay& run) { finished.push_back(run); });
        recorder.attach();
    }
    void TearDown() override
    {
        // Detached first, so that letting go of keys still held does not reach the recorder.
        recorder.detach();
        eng::KeyboardControls::instance().releaseAll();
    }

    // Sets the values a level's recorded start is taken from, so call it before levelStarting.
    static void at(int area, int level, long long score, int lives)
    {
        GameManager* manager = GameManager::sharedGameManager();
        manager->setCurrentAreaA(area);
        manager->setCurrentAreaB(level);
        manager->setCurrentScore(score);
        manager->setCurrentLives(lives);
    }
    static void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::instance().step();
    }

    ReplayRecorder recorder;
    std::vector<Replay> finished;
};

TEST_F(ReplayRecorderTest, ARunHoldsItsLevelsInputAndEnd)
{
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    keys.keyDown("Return"); // a menu, before any level: not part of the run
    keys.keyUp("Return");
    at(2, 1, 100, 4);
    recorder.levelStarting(false);
    // Input is stamped with the steps since its level began, so X goes down at step 90; the 30
    // steps after it make the level 120 long, two checks at 60 steps a second.
    steps(90);
    keys.keyDown("X");
    steps(30);
    // Rated before the next level starts, so the stars go to the first level.
    recorder.levelRated(3);
    at(2, 2, 900, 4);
    recorder.levelStarting(true);
    steps(10);
    recorder.detach();
    keys.keyUp("X"); // while detached (watching a replay): not recorded
    recorder.attach();
    recorder.runEnded(RunObserver::RunEnd::GameOver);

    ASSERT_EQ(finished.size(), 1u);
    const Replay& run = finished[0];
    ASSERT_EQ(run.segments.size(), 2u);
    EXPECT_EQ(run.segments[0].start.area, 2);
    EXPECT_EQ(run.segments[0].start.score, 100);
    EXPECT_FALSE(run.segments[0].start.followsOn);
    EXPECT_EQ(run.segments[0].steps, 120u);
    EXPECT_EQ(run.segments[0].stars, 3);
    EXPECT_EQ(run.segments[0].checks.size(), 2u) << "once a second";
    // Only X going down is left: Return came before the run, and X was let go while detached.
    ASSERT_EQ(run.segments[0].inputs.size(), 1u);
    EXPECT_EQ(run.segments[0].inputs[0].key, "X");
    EXPECT_EQ(run.segments[0].inputs[0].step, 90u);
    EXPECT_TRUE(run.segments[1].start.followsOn);
    EXPECT_EQ(run.segments[1].start.score, 900);
    EXPECT_TRUE(run.segments[1].inputs.empty());
    EXPECT_TRUE(run.end.gameOver);
    // The second level was never rated, so only the first counts as cleared.
    EXPECT_EQ(run.end.levelsCleared, 1);
    EXPECT_EQ(run.end.stars, 3);
    EXPECT_FALSE(recorder.current()) << "no run is open after its end";
}

TEST_F(ReplayRecorderTest, AResumedGameGoesOnAsItsRunsNextLevel)
{
    at(3, 2, 4200, 2);
    recorder.levelStarting(false);
    steps(200);
    const std::optional<Replay> open = recorder.current();
    ASSERT_TRUE(open);
    // A run still open can be copied out at any step, but its end then carries no closing event.
    EXPECT_FALSE(open->end.endedByEvent());

    struct Case {
        const char* name;
        int area, level;
        long long score;
        int lives;
        std::size_t levels; // of the run after the fresh start
    };
    const Case cases[] = {
        {"the level it stopped in, as the store restarts it", 3, 2, 4200, 2, 2},
        {"another level: a new game", 1, 1, 0, 5, 1},
        {"the same level with another score: a new game", 3, 2, 0, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case stands for a new launch that has only the saved run to go
        // on.
        ReplayRecorder next;
        // Resuming alone adds no level; the next levelStarting decides, by comparing the game's
        // values with the start of the saved run's last level. 3-2 at 4200 matches and gives two
        // segments, while 1-1 at 0 opens a run of one.
        next.resume(*open);
        next.attach();
        at(c.area, c.level, c.score, c.lives);
        next.levelStarting(false);
        steps(5);
        const std::optional<Replay> now = next.current();
        ASSERT_TRUE(now);
        ASSERT_EQ(now->segments.size(), c.levels);
        // Even a resumed level starts afresh instead of following on from the one before it.
        EXPECT_FALSE(now->segments.back().start.followsOn);
        if (c.levels == 2) {
            // The part cut short keeps its 200 steps; the 5 new ones belong to the second segment.
            EXPECT_EQ(now->segments[0].steps, 200u);
        }
        next.detach();
    }
    // Attached again for TearDown, which detaches it.
    recorder.attach();
}

} // namespace
