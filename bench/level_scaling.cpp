// How the logic step grows with the objects in play: the 6-4 boss fight
// topped up before every step (outside the timed part) to E enemies and
// S of the player's shots, E = S = N / 2 for N objects. Each run times 300
// steps after a warm-up of 60 and reports the median, fastest and slowest
// step in the thread's CPU time. Targets: median <= 1 ms at N = 2,000, and
// the growth exponent log(t5000 / t100) / log(50) <= 1.2 (scripts compute
// it from the medians this prints).
#include "BossFightLoad.h"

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
        bench::startBossFight();
        bench::BossFightLoad topUp(objects / 2, objects - objects / 2);
        constexpr int kWarmUp = 60, kTimed = 300;
        for (auto _ : state) {
            steps.clear();
            for (int i = 0; i < kWarmUp + kTimed; ++i) {
                if (GameLevel* level = bench::runningLevel()) topUp.keepUp(*level);
                const double start = bench::threadCpuMicroseconds();
                platform.step(false);
                if (i >= kWarmUp) steps.push_back(bench::threadCpuMicroseconds() - start);
            }
        }
        GameLevel* level = bench::runningLevel();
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
