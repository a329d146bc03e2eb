// What a platform calls on the game: the application life cycle.
#pragma once

#include <functional>

namespace eng {

class Application {
  public:
    virtual ~Application() = default;
    // The engine is ready (window, renderer, audio, store): build the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    // Minimised or lost focus.
    virtual void applicationDidEnterBackground() = 0;
    // Back in front.
    virtual void applicationWillEnterForeground() = 0;
    // Where the platform lets the program end itself (a desktop window; a
    // browser page cannot close itself), it hands over `quit` before the
    // launch, which ends the program as closing its window does, and an
    // empty function once that no longer can be.
    virtual void applicationCanQuit(std::function<void()> quit) { (void)quit; }
};

} // namespace eng
