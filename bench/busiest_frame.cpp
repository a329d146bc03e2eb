// The busiest logic step the game knows: the 6-4 boss fight (KillMill) with
// the screen kept at 60 of the player's shots and 20 enemies, the ship kept
// alive and the boss kept from dying. Times every logic step of one minute
// of play after a warm-up and reports the median, the 99th percentile and
// the longest step. Targets: p99 <= 50 us, max <= 0.5 ms. The same figures
// in the thread's CPU time (cpu_*) leave out the time the thread was not
// running at all, which a shared machine adds to the wall-clock figures.
#include "BossFightLoad.h"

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
        bench::startBossFight();
        bench::BossFightLoad stress(kEnemies, kShots);
        constexpr int kWarmUp = 600, kTimed = 3600;
        for (auto _ : state) {
            steps.clear();
            cpuSteps.clear();
            for (int i = 0; i < kWarmUp + kTimed; ++i) {
                if (GameLevel* level = bench::runningLevel()) stress.keepUp(*level);
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = bench::threadCpuMicroseconds();
                platform.step(false);
                const double cpu = bench::threadCpuMicroseconds() - cpuStart;
                const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
                if (i < kWarmUp) continue;
                steps.push_back(took.count());
                cpuSteps.push_back(cpu);
            }
        }
        report(state, "", steps);
        report(state, "cpu_", cpuSteps);
        GameLevel* level = bench::runningLevel();
        state.counters["objects"] = level != nullptr ? double(level->getChildrenCount()) : 0;
        if (level == nullptr) state.SkipWithError("the level ended during the run");
        eng::Director::instance().reset();
    }
    std::error_code ignored;
    fs::remove_all(store, ignored);
}
BENCHMARK(BM_BusiestFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
