// The busiest logic step the game knows: the 6-4 boss fight (KillMill) with
// the screen kept at 60 of the player's shots and 20 enemies, the ship kept
// alive and the boss kept from dying. Times every logic step of one minute
// of play after a warm-up and reports the median, the 99th percentile and
// the longest step. Targets: p99 <= 50 us, max <= 0.5 ms. The same figures
// in the thread's CPU time (cpu_*) leave out the time the thread was not
// running at all, which a shared machine adds to the wall-clock figures.
#include "app/SceneTable.h"
#include "core/Director.h"
#include "core/Random.h"
#include "data/UserStore.h"
#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "objects/GameCharacter.h"
#include "platform/HeadlessPlatform.h"
#include "player/Shuttle.h"
#include "player/ShuttleWeapon.h"
#include "render/SpriteFrameCache.h"

#include "app/GameApplication.h"
#include "app/GameIdentity.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kShots = 60;
constexpr int kEnemies = 20;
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

// Tops the scene up to its load; outside the timed step.
class Stress {
  public:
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
        for (; enemies < kEnemies; ++enemies, ++spawned_)
            level.createObject(kEnemyTypes[spawned_ % std::size(kEnemyTypes)], 1 + spawned_ % 4,
                               10 + (spawned_ * 37) % 80);
        eng::Node* ship = level.getChildByTag(GameRules::kShipTag);
        const eng::Vec2 from = ship != nullptr ? ship->getPosition() : eng::Vec2{171, 100};
        for (; shots < kShots; ++shots, ++fired_) {
            eng::RefPtr<ShuttleWeapon> shot = ShuttleWeapon::create();
            if (eng::SpriteFrame* frame =
                    eng::SpriteFrameCache::instance().getSpriteFrameByName("Shuttle-Weapon-1.png"))
                shot->setDisplayFrame(frame);
            shot->setAnchorPoint({0.5f, -0.5f});
            shot->setCharacterState(kStateSpawning);
            shot->setRotation(float((fired_ * 47) % 360));
            shot->setPosition(from);
            level.addChild(shot.get(), Shuttle::kShotZ, GameRules::kPlayerShotTag);
        }
    }

  private:
    int spawned_ = 0;
    int fired_ = 0;
};

double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

void report(benchmark::State& state, const std::string& prefix, std::vector<double> steps)
{
    std::sort(steps.begin(), steps.end());
    const auto at = [&steps](double q) { return steps[std::size_t(q * double(steps.size() - 1) + 0.5)]; };
    state.counters[prefix + "median_us"] = at(0.5);
    state.counters[prefix + "p99_us"] = at(0.99);
    state.counters[prefix + "max_us"] = steps.back();
}

void BM_BusiestFrame(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const fs::path store = fs::temp_directory_path() / ("astro-bench-" + std::to_string(::getpid()));
    eng::Director::instance().reset();
    std::vector<double> steps, cpuSteps;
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
        Stress stress;
        constexpr int kWarmUp = 600, kTimed = 3600;
        for (auto _ : state) {
            steps.clear();
            cpuSteps.clear();
            for (int i = 0; i < kWarmUp + kTimed; ++i) {
                if (GameLevel* level = runningLevel()) stress.keepUp(*level);
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = threadCpuMicroseconds();
                platform.step(false);
                const double cpu = threadCpuMicroseconds() - cpuStart;
                const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
                if (i < kWarmUp) continue;
                steps.push_back(took.count());
                cpuSteps.push_back(cpu);
            }
        }
        report(state, "", steps);
        report(state, "cpu_", cpuSteps);
        GameLevel* level = runningLevel();
        state.counters["objects"] = level != nullptr ? double(level->getChildrenCount()) : 0;
        if (level == nullptr) state.SkipWithError("the level ended during the run");
        eng::Director::instance().reset();
    }
    std::error_code ignored;
    fs::remove_all(store, ignored);
}
BENCHMARK(BM_BusiestFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
