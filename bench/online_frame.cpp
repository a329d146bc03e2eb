// What the online client costs a frame: the autopilot plays 1-1 for 3,600
// steps (after 60 of warm-up) while the client (a) is not there, (b) sends a queued run to a
// server that holds every answer back, (c) sends it to one that answers
// garbage at once (so the client retries as fast as its pauses allow).
// Each run reports the median, 99th percentile and slowest step in wall
// time, which is what a player would notice if a step waited.
#include "app/GameApplication.h"
#include "app/GameIdentity.h"
#include "app/SceneTable.h"
#include "autopilot/Autopilot.h"
#include "core/Director.h"
#include "core/Random.h"
#include "input/KeyboardControls.h"
#include "manager/GameManager.h"
#include "online/OnlineService.h"
#include "platform/HeadlessPlatform.h"
#include "render/SpriteFrameCache.h"
#include "support/FakeHttpServer.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

enum class Peer { None, Silent, Garbage };

// How a stand-in server answers each request.
FakeHttpServer::Answer answerOf(Peer peer)
{
    return [peer](const httplib::Request&, httplib::Response& response) {
        if (peer == Peer::Silent) std::this_thread::sleep_for(std::chrono::seconds(2));
        response.set_content("<html>", "text/html");
    };
}

// A run to send: long enough that its replay is a real level's size.
Replay queuedRun()
{
    Replay run;
    run.kind = Replay::Kind::Level;
    ReplaySegment segment;
    segment.steps = 6000;
    for (std::uint64_t step = 0; step < 6000; step += 7)
        segment.inputs.push_back({step, false, ReplayInput::Kind::KeyDown, "Left", 0, 0, 0});
    run.segments.push_back(segment);
    return run;
}

void BM_OnlineFrame(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const Peer peer = Peer(state.range(0));
    const fs::path store = fs::temp_directory_path() / ("astro-bench-online-" + std::to_string(::getpid()));
    std::vector<double> steps;
    {
        eng::Director::instance().reset();
        eng::HeadlessPlatform platform(1280, 720, store.string(), gameIdentity());
        eng::Random::instance().seed(1);
        GameApplication::loadDefaults();
        eng::Director::instance().setAnimationInterval(1.0 / 60);
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GameManager::getLocalizedPlist());
        SceneTable::install();
        std::unique_ptr<FakeHttpServer> server;
        std::unique_ptr<OnlineService> client;
        if (peer != Peer::None) {
            server = std::make_unique<FakeHttpServer>(answerOf(peer));
            OnlineService::Options options;
            options.gameTimeScale = 0;
            options.firstRetry = std::chrono::milliseconds(20);
            options.lastRetry = std::chrono::milliseconds(20);
            client = std::make_unique<OnlineService>(store.string(), options);
            client->setSettings({OnlineSettings::Consent::Yes, server->url()});
            for (int i = 0; i < 3; ++i)
                client->runFinished(client->runStarting(), queuedRun());
            // The timed steps start with the client at work: a request
            // hanging, or failures coming back as fast as they can.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (client->status().queued < 3 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        GameManager* manager = GameManager::sharedGameManager();
        manager->setCurrentAreaA(1);
        manager->setCurrentAreaB(1);
        manager->runSceneWithID(kGameScene);
        eng::RefPtr<Autopilot> autopilot = Autopilot::create();
        autopilot->start();
        for (auto _ : state) {
            steps.clear();
            for (int i = 0; i < 60 + 3600; ++i) {
                const auto start = std::chrono::steady_clock::now();
                platform.step(false);
                if (client && i % 30 == 0) client->requestBoard("1-1", false);
                steps.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            }
        }
        autopilot->stop();
        eng::KeyboardControls::instance().releaseAll();
        if (client && client->status().queued != 3) state.SkipWithError("the runs did not stay queued");
        if (peer == Peer::Garbage && client->status().lastError.empty()) state.SkipWithError("no failure seen");
        client.reset();
        eng::Director::instance().reset();
    }
    std::sort(steps.begin(), steps.end());
    if (!steps.empty()) {
        state.counters["wall_median_us"] = steps[steps.size() / 2];
        state.counters["wall_p99_us"] = steps[steps.size() * 99 / 100];
        state.counters["wall_max_us"] = steps.back();
    }
    std::error_code ignored;
    fs::remove_all(store, ignored);
}

} // namespace

BENCHMARK(BM_OnlineFrame)
    ->Arg(int(Peer::None))
    ->Arg(int(Peer::Silent))
    ->Arg(int(Peer::Garbage))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
