// The game headless with its online client wired as the desktop program
// wires it (the recorder, OnlineRuns between GameManager and the recorder,
// the client's thread), a level played by the autopilot, and the real
// leaderboard server on 127.0.0.1 when a test wants one.
#pragma once

#include "server/ServerProcess.h"
#include "support/GameTestFixture.h"

#include "app/GameApplication.h"
#include "autopilot/Autopilot.h"
#include "input/KeyboardControls.h"
#include "online/OnlineRuns.h"
#include "online/OnlineService.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A folder of its own under the system's temporary folder, removed with it.
class TempFolder {
  public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "astro-online-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The leaderboard server with an embedded database in a temporary folder.
// Runs may be as long as they like against their tickets unless `timeRule`.
class LocalServer {
  public:
    explicit LocalServer(bool timeRule = false, int port = 0)
    {
        std::vector<std::string> args{"--data", data_.path()};
        if (!timeRule) args.insert(args.end(), {"--time-slack", "100000"});
        if (port == 0) {
            process_ = std::make_unique<ServerProcess>(args);
            port_ = process_->port();
        } else {
            args.insert(args.end(), {"--port", std::to_string(port)});
            process_ = std::make_unique<ServerProcess>(args, false);
            if (!process_->waitFor("listening on http://127.0.0.1:").empty()) port_ = port;
        }
    }
    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    TempFolder data_;
    std::unique_ptr<ServerProcess> process_;
    int port_ = 0;
};

// Waits (in real time, up to `seconds`) for `done`; true when it came.
inline bool eventually(const std::function<bool()>& done, double seconds = 60)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Quick retries and no wait for a ticket to age: the test server allows it.
inline OnlineService::Options quickOptions()
{
    OnlineService::Options options;
    options.gameTimeScale = 0;
    options.connectSeconds = 1;
    options.readSeconds = 2;
    options.firstRetry = std::chrono::milliseconds(50);
    options.lastRetry = std::chrono::milliseconds(400);
    return options;
}

class OnlineFixture : public GameTestFixture {
  protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        GameApplication::loadDefaults();
        eng::Director::instance().setAnimationInterval(1.0 / 60.0);
        GameManager::sharedGameManager()->loadLocalizedSpriteFrames();
    }
    void TearDown() override
    {
        stopClient();
        GameTestFixture::TearDown();
    }

    // The client as the program starts it, publishing at `server` (or not).
    OnlineService& startClient(const std::string& server, OnlineService::Options options = quickOptions(),
                               OnlineSettings::Consent consent = OnlineSettings::Consent::Yes)
    {
        stopClient();
        service_ = std::make_unique<OnlineService>(storeDir().string(), options);
        service_->setSettings({consent, server});
        runs_ = std::make_unique<OnlineRuns>(*service_, recorder_, [this] { return recorder_.current(); });
        recorder_.setRunFinished([this](const Replay& run) {
            ended_.push_back(run);
            runs_->runRecorded(run);
        });
        recorder_.attach();
        GameManager::sharedGameManager()->setRunObserver(runs_.get());
        return *service_;
    }
    // As the program ends: the thread joined, the queue left on disk.
    void stopClient()
    {
        if (autopilot_) autopilot_->stop();
        autopilot_ = nullptr;
        eng::KeyboardControls::instance().releaseAll();
        recorder_.detach();
        GameManager::sharedGameManager()->setRunObserver(nullptr);
        runs_.reset();
        service_.reset();
    }
    OnlineService& service() { return *service_; }

    // The autopilot plays `area`-`level` from the level select until the
    // next level starts (the tally is over) or the game is over; false if
    // neither came in `seconds` of game time.
    bool playLevel(int area, int level, double seconds = 400)
    {
        GameManager* manager = GameManager::sharedGameManager();
        manager->applyPlayerOptions();
        manager->setCurrentAreaA(area);
        manager->setCurrentAreaB(level);
        manager->runSceneWithID(kGameScene);
        autopilot_ = Autopilot::create();
        autopilot_->start();
        for (int step = 0; step < int(seconds * 60); ++step) {
            runSteps(1);
            const bool next = manager->getCurrentAreaA() != area || manager->getCurrentAreaB() != level;
            if ((next && manager->isGaming()) || !ended_.empty()) break;
        }
        autopilot_->stop();
        const std::optional<Replay> run = recorder_.current();
        if (run && run->segments.size() >= 2) {
            played_ = ReplayLibrary::levelReplay(*run, run->segments.size() - 2);
            return true;
        }
        if (!ended_.empty()) {
            played_ = ReplayLibrary::levelReplay(ended_.back(), ended_.back().segments.size() - 1);
            return true;
        }
        return false;
    }
    // The level replay of the last playLevel.
    [[nodiscard]] const Replay& played() const { return played_; }

    // The verdict of the newest run sent, once there is one.
    std::optional<OnlineVerdict> verdict(double seconds = 120)
    {
        std::optional<OnlineVerdict> found;
        eventually(
            [&] {
                const OnlineStatus now = service_->status();
                if (!now.verdicts.empty()) found = now.verdicts.front();
                return found.has_value();
            },
            seconds);
        return found;
    }

  private:
    ReplayRecorder recorder_;
    std::unique_ptr<OnlineService> service_;
    std::unique_ptr<OnlineRuns> runs_;
    eng::RefPtr<Autopilot> autopilot_;
    std::vector<Replay> ended_;
    Replay played_;
};
