// The whole game, played by the autopilot from the loading scene through all
// thirty-two levels to the ending and back to the title, recorded as it is
// played; every run of it then verifies from its replay. Slow (minutes under
// the sanitizers): ctest label "long".
#include "app/GameApplication.h"
#include "autopilot/Autopilot.h"
#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameRules.h"
#include "manager/Progress.h"
#include "objects/GameCharacter.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayVerifier.h"
#include "support/GameTestFixture.h"
#include "ui/LevelCompleteLayer.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace {

// The last boss is a long fight that the autopilot wins only now and then
// (see astrorescue-sim autopilot-report); with the continue rule it comes
// back to 8-4 after every game over until it wins. On this seed that takes
// it about three hours of game time; another seed, or a change to how the
// game plays, can move that by hours either way.
constexpr unsigned long long kSeed = 6;
// Eight hours of game time at most.
constexpr int kFrameLimit = 8 * 60 * 60 * 60;

constexpr int kLevels = GameRules::kAreas * GameRules::kLevelsPerArea;

int levelIndex(int area, int level) { return (area - 1) * GameRules::kLevelsPerArea + (level - 1); }

std::string levelName(int index)
{
    return std::to_string(index / GameRules::kLevelsPerArea + 1) + "-" +
           std::to_string(index % GameRules::kLevelsPerArea + 1);
}

bool isBoss(const GameCharacter& object)
{
    return object.getGameObjectTypeValue() >= kObjectTypeInsectidroid &&
           object.getGameObjectTypeValue() <= kObjectTypeShellShock;
}

class PlaythroughTest : public GameTestFixture {
  protected:
    // What the game looked like on the way, one entry per level.
    struct LevelLog {
        bool started = false;
        bool restartPointNamedIt = false;
        bool bossSeen = false;
        bool bossAliveAtTally = false;
        bool completed = false;
        int storedStars = 0;
    };

    void watchLevel(GameScene& scene)
    {
        GameLevel* level = scene.getLevel();
        if (level == nullptr || level->getArea() == 0) return;
        LevelLog& log = logs[std::size_t(levelIndex(level->getArea(), level->getLevel()))];
        if (!log.started) {
            log.started = true;
            log.restartPointNamedIt = store().getInt("RestoreAreaA") == level->getArea() &&
                                      store().getInt("RestoreAreaB") == level->getLevel();
        }
        bool bossAlive = false;
        for (const eng::RefPtr<eng::Node>& child : level->getChildren()) {
            const auto* object = dynamic_cast<const GameCharacter*>(child.get());
            if (object == nullptr || !isBoss(*object)) continue;
            log.bossSeen = true;
            if (object->getCharacterState() != kStateDead) bossAlive = true;
        }
        if (!log.completed && level->getChildByTag(GameRules::kTallyTag) != nullptr) {
            log.completed = true;
            log.bossAliveAtTally = bossAlive;
            log.storedStars = Progress().stars(level->getArea(), level->getLevel());
        }
    }

    std::array<LevelLog, kLevels> logs{};
};

TEST_F(PlaythroughTest, TheAutopilotPlaysFromTheLoadingSceneToTheEndingAndBackToTheTitle)
{
    eng::Random::instance().seed(kSeed);
    // Each game over ends a run; the last one ends with the ending.
    std::vector<Replay> runs;
    ReplayRecorder recorder;
    recorder.setRunFinished([&runs](const Replay& run) { runs.push_back(run); });
    recorder.attach();
    GameApplication app;
    app.setAutopilot(true);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    GameManager* game = GameManager::sharedGameManager();

    bool endingSeen = false;
    bool titleAfterEnding = false;
    int frame = 0;
    for (; frame < kFrameLimit && !titleAfterEnding; ++frame) {
        eng::Director::instance().step();
        const SceneTypes scene = game->getCurrentScene();
        if (auto* playing = dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene())) watchLevel(*playing);
        if (scene == kEndingScene) endingSeen = true;
        if (endingSeen && scene == kTitleScene) titleAfterEnding = true;
    }
    RecordProperty("GameSeconds", frame / 60);

    for (int i = 0; i < kLevels; ++i) {
        SCOPED_TRACE(levelName(i));
        const LevelLog& log = logs[std::size_t(i)];
        EXPECT_TRUE(log.started);
        EXPECT_TRUE(log.restartPointNamedIt) << "the restart point follows the level being played";
        EXPECT_TRUE(log.completed);
        EXPECT_GE(log.storedStars, 1) << "the tally stores the level's stars";
        if (i % GameRules::kLevelsPerArea == GameRules::kLevelsPerArea - 1) {
            EXPECT_TRUE(log.bossSeen);
            EXPECT_FALSE(log.bossAliveAtTally) << "the boss dies before the level completes";
        }
    }
    EXPECT_TRUE(endingSeen) << "after " << frame / 60 << " s of game time";
    EXPECT_TRUE(titleAfterEnding) << "the ending hands over to the title";

    recorder.detach();
    ASSERT_FALSE(runs.empty());
    EXPECT_TRUE(runs.back().end.finished) << "the last run ends with the ending";
    int cleared = 0;
    ReplayVerifier verifier;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1) + " of " + std::to_string(runs.size()));
        const ReplayOutcome outcome = verifier.verify(runs[i]);
        EXPECT_EQ(outcome.status, ReplayOutcome::Status::Verified) << outcome.message;
        EXPECT_EQ(outcome.score, runs[i].end.score);
        cleared += outcome.levelsCleared;
    }
    EXPECT_GE(cleared, kLevels) << "the runs together clear every level";
}

} // namespace
