// What the simulator's event monitor costs beside the game's steps: 6-4
// played for 120 s (7,200 steps) with the ship kept alive and firing twice
// a second, five
// times bare and five times watched (the monitor polls after every step and
// writes every line to a stream that drops it), interleaved. Reports the
// thread's CPU time of each loop (min/median/max) and the monitor's share:
// the difference of the medians over the bare median. Target: at most 10 %.
// (Timing the monitor alone would mostly time the clock: reading a thread's
// CPU clock is a system call of about a microsecond.)
#include "BossFightLoad.h"

#include "EventMonitor.h"

#include "app/GameApplication.h"
#include "app/GameIdentity.h"
#include "app/SceneTable.h"
#include "core/Director.h"
#include "core/Random.h"
#include "input/KeyboardControls.h"
#include "manager/GameManager.h"
#include "platform/HeadlessPlatform.h"
#include "render/SpriteFrameCache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class DropBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// One 120 s play of 6-4 from a fresh level; the thread's CPU time of the
// whole loop of steps (and, when `watched`, of the monitor after each).
double playOnce(const std::filesystem::path& store, bool watched)
{
    eng::Director::instance().reset();
    double took = 0;
    {
        eng::HeadlessPlatform platform(1280, 720, store.string(), gameIdentity());
        eng::Random::instance().seed(1);
        GameApplication::loadDefaults();
        eng::Director::instance().setAnimationInterval(1.0 / 60);
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GameManager::getLocalizedPlist());
        GameManager* manager = GameManager::sharedGameManager();
        SceneTable::install();
        DropBuffer drop;
        std::ostream out(&drop);
        EventMonitor monitor(out);
        eng::RecordingAudioEngine& audio = platform.audio();
        if (watched) {
            audio.setObserver(
                [&](const eng::AudioEvent& event) { monitor.onAudio(event, audio.getBackgroundMusicVolume()); });
        }
        manager->setCurrentAreaA(6);
        manager->setCurrentAreaB(4);
        manager->runSceneWithID(kGameScene);
        const double start = bench::threadCpuMicroseconds();
        for (std::uint64_t frame = 1; frame <= 7200; ++frame) {
            manager->setCurrentLives(5);
            manager->setShuttleShields(100);
            manager->setShuttleFuel(100);
            // Fire pressed and let go twice a second.
            if (frame % 30 == 1) eng::KeyboardControls::instance().keyDown("Z");
            if (frame % 30 == 16) eng::KeyboardControls::instance().keyUp("Z");
            platform.step(false);
            if (!watched) continue;
            monitor.setFrame(frame);
            monitor.poll();
            benchmark::DoNotOptimize(monitor.objectsInPlay());
        }
        took = bench::threadCpuMicroseconds() - start;
        eng::KeyboardControls::instance().keyUp("Z");
        audio.setObserver(nullptr);
        eng::Director::instance().reset();
    }
    return took;
}

void BM_EventMonitor(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const fs::path store = fs::temp_directory_path() / ("astro-bench-" + std::to_string(::getpid()));
    constexpr int kRuns = 5;
    std::vector<double> bare, watched;
    for (auto _ : state) {
        // Interleaved, so that a burst of load on the machine falls on both.
        for (int i = 0; i < kRuns; ++i) {
            bare.push_back(playOnce(store, false));
            watched.push_back(playOnce(store, true));
        }
    }
    std::sort(bare.begin(), bare.end());
    std::sort(watched.begin(), watched.end());
    const double bareMedian = bare[bare.size() / 2], watchedMedian = watched[watched.size() / 2];
    state.counters["steps_cpu_ms_min"] = bare.front() / 1e3;
    state.counters["steps_cpu_ms_median"] = bareMedian / 1e3;
    state.counters["steps_cpu_ms_max"] = bare.back() / 1e3;
    state.counters["watched_cpu_ms_min"] = watched.front() / 1e3;
    state.counters["watched_cpu_ms_median"] = watchedMedian / 1e3;
    state.counters["watched_cpu_ms_max"] = watched.back() / 1e3;
    state.counters["monitor_share_pct"] = 100 * (watchedMedian - bareMedian) / bareMedian;
    std::error_code ignored;
    fs::remove_all(store, ignored);
}
BENCHMARK(BM_EventMonitor)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
