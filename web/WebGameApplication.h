// The game as the page runs it: the application, and the page told whenever
// the kept replays change, so that it keeps them across reloads; a page
// opened to watch a replay starts by watching it (ReplayFiles). A page served
// by a leaderboard server also sends the player's runs there and shows its
// boards (WebOnline).
#pragma once

#include "ReplayFiles.h"
#include "WebOnline.h"

#include "app/GameApplication.h"
#include "online/OnlineRuns.h"

#include <memory>

class WebGameApplication : public GameApplication {
  public:
    WebGameApplication() = default;
    ~WebGameApplication() override;
    WebGameApplication(const WebGameApplication&) = delete;
    WebGameApplication& operator=(const WebGameApplication&) = delete;

    bool applicationDidFinishLaunching() override;

    // The run in progress has just been saved, and the page may be closed
    // next.
    void applicationDidEnterBackground() override
    {
        GameApplication::applicationDidEnterBackground();
        ReplayFiles::keptChanged();
    }

  protected:
    void runKept(const Replay& run) override;
    void watchingChanged(bool watching) override;

  private:
    void goOnline();

    std::unique_ptr<WebOnline> online_;
    std::unique_ptr<OnlineRuns> runs_;
};
