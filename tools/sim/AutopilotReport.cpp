/*
 * Plays levels unattended and condenses the results. runAutopilotReport walks the chosen levels,
 * calls playLevelWithAutopilot once per seed, and folds those runs into one record with
 * summariseRuns; the records are then printed as a table or as JSON. The director, game manager
 * and random generator are process-wide singletons, so runs must follow one another, and each sets
 * this shared state up again before it starts. Within a run the game advances only through
 * platform.step, which makes time a matter of counting frames.
 */
#include "AutopilotReport.h"

#include "JsonLine.h"

#include "app/GameApplication.h"
#include "app/GameIdentity.h"
#include "app/SceneTable.h"
#include "autopilot/Autopilot.h"
#include "core/Director.h"
#include "core/Random.h"
#include "data/UserStore.h"
#include "input/KeyboardControls.h"
#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "manager/Progress.h"
#include "platform/HeadlessPlatform.h"
#include "render/SpriteFrameCache.h"
#include "ui/GameOverLayer.h"
#include "ui/LevelCompleteLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

// Sets the director's interval and also converts frames to seconds, so both uses must share this
// one value.
constexpr double kStepsPerSecond = 60.0;

// A fresh store folder for one run, removed afterwards.
class ScratchStore {
  public:
    ScratchStore()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "astrorescue-report-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself. On failure path_ stays empty, which
        // callers must check and which makes the destructor skip the removal.
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchStore()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other was still using
    // it.
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Looks at direct children only, in order, and returns the first match or null. A null parent is
// accepted.
template <typename T> T* childOfType(const eng::Node* parent)
{
    if (parent == nullptr) return nullptr;
    for (const eng::RefPtr<eng::Node>& child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

std::string fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

LevelRun playLevelWithAutopilot(int area, int level, unsigned long long seed)
{
    LevelRun run;
    // Declared before the platform and so destroyed after it: the folder outlasts the platform
    // that was given its path.
    ScratchStore store;
    if (store.path().empty()) return run;
    eng::Director& director = eng::Director::instance();
    director.reset();
    eng::HeadlessPlatform platform(1280, 720, store.path(), gameIdentity(), eng::UserStore::Durability::Scratch);
    GameManager* game = GameManager::sharedGameManager();
    game->restoreStartValues();
    // Seeded before the scene is created, so that random draws made while the level is set up also
    // follow the seed.
    eng::Random::instance().seed(seed);
    GameApplication::loadDefaults();
    director.setAnimationInterval(1.0 / kStepsPerSecond);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GameManager::getLocalizedPlist());
    SceneTable::install();
    game->setCurrentAreaA(area);
    game->setCurrentAreaB(level);
    game->runSceneWithID(kGameScene);

    eng::RefPtr<Autopilot> pilot = Autopilot::create();
    pilot->start();
    int lives = game->getCurrentLives();
    // 900 seconds at 60 steps make 54000 frames.
    const auto limit = std::uint64_t(kLevelRunLimitSeconds * kStepsPerSecond);
    for (std::uint64_t frame = 1; frame <= limit; ++frame) {
        platform.step(false);
        // Only drops are added up, so a life won back does not cancel a loss: 3, 2, 3, 2 counts as
        // two lost.
        if (game->getCurrentLives() < lives) run.livesLost += lives - game->getCurrentLives();
        lives = game->getCurrentLives();
        // Looked up afresh after each step, since the step may have replaced the scene.
        auto* scene = dynamic_cast<GameScene*>(director.getRunningScene());
        const bool sameLevel = game->getCurrentAreaA() == area && game->getCurrentAreaB() == level;
        if (run.cleared && (!sameLevel || scene == nullptr)) break; // the tally has ended
        if (scene == nullptr || childOfType<GameOverLayer>(scene) != nullptr) break;
        GameLevel* playing = scene->getLevel();
        // Once cleared, stars and time stay as first recorded; the loop runs on only so the tally
        // can finish before the score is read.
        if (run.cleared || playing == nullptr) continue;
        if (auto* tally = dynamic_cast<LevelCompleteLayer*>(playing->getChildByTag(GameRules::kTallyTag))) {
            run.cleared = true;
            run.stars = tally->getStars();
            // A tally first seen on frame 1800 gives 30 seconds.
            run.seconds = double(frame) / kStepsPerSecond;
        }
    }
    // Time and score are read here because the director is reset a few lines below.
    if (!run.cleared) run.seconds = director.getGameTime();
    run.score = game->getCurrentScore();
    pilot->stop();
    eng::KeyboardControls::instance().releaseAll();
    director.reset();
    return run;
}

// Lives lost are averaged over all runs, but time, stars and score come from cleared ones only.
// Three runs losing 0, 1 and 3 lives, the first two cleared in 40 and 50 seconds, give means of
// 1.33 lives and 45 seconds. With nothing to divide by, a mean is 0.
LevelRecord summariseRuns(int area, int level, const std::vector<LevelRun>& runs)
{
    LevelRecord row{area, level};
    row.runs = int(runs.size());
    double lost = 0;
    double seconds = 0;
    for (const LevelRun& run : runs) {
        lost += run.livesLost;
        if (!run.cleared) continue;
        ++row.cleared;
        seconds += run.seconds;
        row.bestStars = std::max(row.bestStars, run.stars);
        row.bestScore = std::max(row.bestScore, run.score);
    }
    row.meanLivesLost = runs.empty() ? 0 : lost / double(runs.size());
    row.meanSeconds = row.cleared == 0 ? 0 : seconds / row.cleared;
    return row;
}

std::string reportRow(const LevelRecord& row)
{
    char line[128];
    // The field widths match the heading in reportTable, so change the two together.
    std::snprintf(line, sizeof line, "%d-%d    %3d/%-3d  %10d  %10lld  %15s  %13s\n", row.area, row.level, row.cleared,
                  row.runs, row.bestStars, row.bestScore, fixed(row.meanLivesLost, 1).c_str(),
                  fixed(row.meanSeconds, 1).c_str());
    return line;
}

std::string reportTable(const std::vector<LevelRecord>& rows)
{
    std::string table = "level  cleared  best stars  best score  mean lives lost  mean time (s)\n";
    for (const LevelRecord& row : rows)
        table += reportRow(row);
    return table;
}

std::string reportJson(const std::vector<LevelRecord>& rows)
{
    std::string json = "[";
    for (const LevelRecord& row : rows) {
        // A size above 1 means a record already follows the opening bracket, so the comma goes
        // between records only; no rows give "[]".
        if (json.size() > 1) json += ",\n";
        JsonLine line;
        line.add("area", row.area)
            .add("level", row.level)
            .add("runs", row.runs)
            .add("cleared", row.cleared)
            .add("bestStars", row.bestStars)
            .add("bestScore", row.bestScore)
            .add("meanLivesLost", row.meanLivesLost)
            .add("meanSeconds", row.meanSeconds);
        json += line.str();
    }
    return json + "]\n";
}

// Either filter works alone: a level without an area selects that level in each area. Progress
// goes to stderr, so stdout carries just the finished report. An uncleared level is a result, not
// an error, and the return value stays 0.
int runAutopilotReport(const SimOptions& options)
{
    std::vector<LevelRecord> rows;
    for (int area = 1; area <= GameRules::kAreas; ++area) {
        if (options.area && *options.area != area) continue;
        for (int level = 1; level <= GameRules::kLevelsPerArea; ++level) {
            if (options.level && *options.level != level) continue;
            std::vector<LevelRun> runs;
            for (int seed = 1; seed <= options.reportSeeds; ++seed)
                runs.push_back(playLevelWithAutopilot(area, level, static_cast<unsigned long long>(seed)));
            rows.push_back(summariseRuns(area, level, runs));
            // Progress, as a full report takes minutes.
            std::cerr << reportRow(rows.back());
        }
    }
    std::cout << (options.reportJson ? reportJson(rows) : reportTable(rows));
    return 0;
}
