// The application object the platform drives: start-up, going to the
// background and coming back. It writes the default settings on the very
// first run and starts the loading scene.
#pragma once

#include "platform/Application.h"

class GameApplication : public eng::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    // Never resumes play by itself: in the game the pause menu opens and the
    // music stays paused until the menu resumes it.
    void applicationWillEnterForeground() override;

    // Writes the first-run settings unless "Initialized" is already true,
    // flushing the store after every key.
    static void loadDefaults();
};
