// What a platform calls on the game: the application life cycle.
#pragma once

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
};

} // namespace eng
