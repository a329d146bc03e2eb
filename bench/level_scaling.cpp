// How the logic step grows with the objects in play: the 6-4 boss fight
// topped up before every step (outside the timed part) to E enemies and
// S of the player's shots, E = S = N / 2 for N objects. Each run times 300
// steps after a warm-up of 60 and reports the median, fastest and slowest
// step in the thread's CPU time. Targets: median <= 1 ms at N = 2,000, and
// the growth exponent log(t5000 / t100) / log(50) <= 1.2 (scripts compute
// it from the medians this prints).
#include "app/GameApplication.h"
#include "app/GameIdentity.h"
#include "app/SceneTable.h"
#include "core/Director.h"
#include "core/Random.h"
#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "objects/GameCharacter.h"
#include "platform/HeadlessPlatform.h"
#include "player/Shuttle.h"
#include "player/ShuttleWeapon.h"
#include "render/SpriteFrameCache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBossType = 28;
constexpr int kBossTag = 10600;
// Enemy entry types of 6-4, spawned in turn to keep the count up.
constexpr int kEnemyTypes[] = {10, 14, 2, 7, 9, 8, 12};
constexpr int kEnemyTagLow = 11000, kEnemyTagHigh = 12999;

GameLevel* runningLevel()
{
    auto* scene = dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene());
    return scene != nullptr ? scene->getLevel() : nullptr;
}

class TopUp {
  public:
    TopUp(int enemies, int shots) : enemies_(enemies), shots_(shots) {}

    void keepUp(GameLevel& level)
    {
        GameManager* manager = GameManager::sharedGameManager();
        manager->setCurrentLives(5);
        manager->setShuttleShields(100);
        manager->setShuttleFuel(100);
        int shots = 0, enemies = 0;
        bool boss = false;
        for (const eng::RefPtr<eng::Node>& child : level.getChildren()) {
            const int tag = child->getTag();
            shots += tag == GameRules::kPlayerShotTag ? 1 : 0;
            enemies += tag >= kEnemyTagLow && tag <= kEnemyTagHigh ? 1 : 0;
            if (tag == kBossTag) {
                boss = true;
                if (GameCharacter* body = GameCharacter::from(child.get());
                    body != nullptr && body->getCharacterHealth() < 40)
                    body->setCharacterHealth(80);
            }
        }
        if (!boss) level.createObject(kBossType, 5, 1000);
        for (; enemies < enemies_; ++enemies, ++spawned_)
            level.createObject(kEnemyTypes[spawned_ % std::size(kEnemyTypes)], 1 + spawned_ % 4,
                               10 + (spawned_ * 37) % 80);
        eng::Node* ship = level.getChildByTag(GameRules::kShipTag);
        const eng::Vec2 from = ship != nullptr ? ship->getPosition() : eng::Vec2{171, 100};
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("Shuttle-Weapon-1.png");
        for (; shots < shots_; ++shots, ++fired_) {
            eng::RefPtr<ShuttleWeapon> shot = ShuttleWeapon::create();
            if (frame != nullptr) shot->setDisplayFrame(frame);
            shot->setAnchorPoint({0.5f, -0.5f});
            shot->setCharacterState(kStateSpawning);
            shot->setRotation(float((fired_ * 47) % 360));
            shot->setPosition(from);
            level.addChild(shot.get(), Shuttle::kShotZ, GameRules::kPlayerShotTag);
        }
    }

  private:
    int enemies_;
    int shots_;
    int spawned_ = 0;
    int fired_ = 0;
};

double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

void BM_LevelScaling(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const int objects = int(state.range(0));
    const fs::path store = fs::temp_directory_path() / ("astro-bench-" + std::to_string(::getpid()));
    eng::Director::instance().reset();
    std::vector<double> steps;
    double children = 0;
    {
        eng::HeadlessPlatform platform(1280, 720, store.string(), gameIdentity());
        eng::Random::instance().seed(1);
        GameApplication::loadDefaults();
        eng::Director::instance().setAnimationInterval(1.0 / 60);
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GameManager::getLocalizedPlist());
        GameManager* manager = GameManager::sharedGameManager();
        SceneTable::install();
        manager->setCurrentAreaA(6);
        manager->setCurrentAreaB(4);
        manager->runSceneWithID(kGameScene);
        TopUp topUp(objects / 2, objects - objects / 2);
        constexpr int kWarmUp = 60, kTimed = 300;
        for (auto _ : state) {
            steps.clear();
            for (int i = 0; i < kWarmUp + kTimed; ++i) {
                if (GameLevel* level = runningLevel()) topUp.keepUp(*level);
                const double start = threadCpuMicroseconds();
                platform.step(false);
                if (i >= kWarmUp) steps.push_back(threadCpuMicroseconds() - start);
            }
        }
        GameLevel* level = runningLevel();
        children = level != nullptr ? double(level->getChildrenCount()) : 0;
        if (level == nullptr) state.SkipWithError("the level ended during the run");
        eng::Director::instance().reset();
    }
    std::sort(steps.begin(), steps.end());
    if (!steps.empty()) {
        state.counters["cpu_min_us"] = steps.front();
        state.counters["cpu_median_us"] = steps[steps.size() / 2];
        state.counters["cpu_max_us"] = steps.back();
    }
    state.counters["objects"] = children;
    std::error_code ignored;
    fs::remove_all(store, ignored);
}
BENCHMARK(BM_LevelScaling)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
