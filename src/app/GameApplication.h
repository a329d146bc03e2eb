// The application object the platform drives: start-up, going to the
// background and coming back. It writes the default settings on the very
// first run and starts the loading scene.
#pragma once

#include "autopilot/Autopilot.h"
#include "platform/Application.h"

class GameApplication : public eng::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    // Never resumes play by itself: in the game the pause menu opens and the
    // music stays paused until the menu resumes it.
    void applicationWillEnterForeground() override;
    // The title's Quit and the pause menu's quit to desktop use it.
    void applicationCanQuit(std::function<void()> quit) override;

    // Writes every first-run setting that is missing (all of them on the
    // first run), never one that is there, in one flush.
    static void loadDefaults();

    // Before launch: the autopilot plays the whole game (off by default).
    void setAutopilot(bool on) { autopilotWanted = on; }

  private:
    bool autopilotWanted = false;
    eng::RefPtr<Autopilot> autopilot;
};
