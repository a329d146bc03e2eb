// The game as the page runs it: the application, and the page told whenever
// the kept replays change, so that it keeps them across reloads; a page
// opened to watch a replay starts by watching it (ReplayFiles).
#pragma once

#include "ReplayFiles.h"

#include "app/GameApplication.h"

class WebGameApplication : public GameApplication {
  public:
    bool applicationDidFinishLaunching() override
    {
        if (!GameApplication::applicationDidFinishLaunching()) return false;
        ReplayFiles::watchLinked();
        return true;
    }

    // The run in progress has just been saved, and the page may be closed
    // next.
    void applicationDidEnterBackground() override
    {
        GameApplication::applicationDidEnterBackground();
        ReplayFiles::keptChanged();
    }

  protected:
    void replaysKept() override { ReplayFiles::keptChanged(); }
};
