// Verifying replays: the autopilot's whole game (seed 6, from the loading
// scene to the ending, about three hours of game time over all its runs)
// is recorded once, then every run of it is verified in one process, as
// the leaderboard server does. Reports the game time verified and, scaled
// from it, the seconds a two-hour game takes. Target: under 5 s on one core.
#include "app/GameApplication.h"
#include "app/GameIdentity.h"
#include "core/Director.h"
#include "core/Random.h"
#include "manager/GameManager.h"
#include "platform/HeadlessPlatform.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayVerifier.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned long long kSeed = 6;
constexpr int kStepLimit = 8 * 60 * 60 * 60;

// Every run of the whole game, as files.
const std::vector<std::vector<std::uint8_t>>& wholeGame()
{
    static const std::vector<std::vector<std::uint8_t>> files = [] {
        namespace fs = std::filesystem;
        const fs::path store = fs::temp_directory_path() / ("astro-bench-replay-" + std::to_string(::getpid()));
        std::vector<std::vector<std::uint8_t>> runs;
        {
            eng::Director::instance().reset();
            eng::HeadlessPlatform platform(1280, 720, store.string(), gameIdentity(),
                                           eng::UserStore::Durability::Scratch);
            GameManager::sharedGameManager()->restoreStartValues();
            eng::Random::instance().seed(kSeed);
            ReplayRecorder recorder;
            recorder.setRunFinished([&runs](const Replay& run) { runs.push_back(replaycodec::write(run)); });
            recorder.attach();
            GameApplication app;
            app.setAutopilot(true);
            app.applicationDidFinishLaunching();
            bool ending = false;
            for (int step = 0; step < kStepLimit; ++step) {
                eng::Director::instance().step();
                const SceneTypes scene = GameManager::sharedGameManager()->getCurrentScene();
                if (scene == kEndingScene) ending = true;
                if (ending && scene == kTitleScene) break;
            }
            recorder.detach();
            eng::Director::instance().reset();
        }
        std::error_code ignored;
        fs::remove_all(store, ignored);
        return runs;
    }();
    return files;
}

void BM_VerifyWholeGame(benchmark::State& state)
{
    const std::vector<std::vector<std::uint8_t>>& runs = wholeGame();
    ReplayVerifier verifier;
    std::uint64_t steps = 0;
    std::size_t bytes = 0;
    int failed = 0;
    double seconds = 0;
    for (auto _ : state) {
        steps = 0;
        failed = 0;
        const auto begin = std::chrono::steady_clock::now();
        for (const std::vector<std::uint8_t>& run : runs) {
            const ReplayOutcome outcome = verifier.verify(run);
            steps += outcome.steps;
            failed += outcome.status == ReplayOutcome::Status::Verified ? 0 : 1;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
    }
    for (const std::vector<std::uint8_t>& run : runs)
        bytes += run.size();
    const double gameHours = double(steps) / 60 / 3600;
    state.counters["runs"] = double(runs.size());
    state.counters["failed"] = failed;
    state.counters["game_hours"] = gameHours;
    state.counters["kb_per_game_hour"] = double(bytes) / 1024 / gameHours;
    state.counters["s_per_2h_game"] = seconds / gameHours * 2;
}

BENCHMARK(BM_VerifyWholeGame)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
