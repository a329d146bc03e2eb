// The director owns the running scene, the game clock and the frame loop.
//
// The game advances in fixed steps of the frame interval (default 1/60 s).
// runFrame(wallSeconds) is what a platform calls once per displayed frame:
// it adds the wall-clock time to an accumulator, runs as many whole steps as
// fit (at most kMaxCatchUpSteps after a stall, dropping the rest), then draws
// once. step() runs exactly one step and is what tests and the simulator use.
// While the loop is stopped (stopAnimation) both do nothing.
//
// replaceScene() takes effect at the start of the next step: the old scene
// gets onExit and clean-up, the new one onEnter, then the step runs.
// runWithScene() with no scene running takes effect at once.
//
// replaceScene() with the running scene cancels a pending replacement.
//
// pause() freezes the game clock: no timer, action or update advances while
// paused, but input is still dispatched, frames are still drawn and a pending
// scene still takes over. Paused steps count in getTotalSteps but add no
// game time.
#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"
#include "core/Scene.h"

#include <functional>
#include <memory>

namespace eng {

class Scheduler;
class TouchDispatcher;
class KeyboardControls;
class Renderer;

class Director {
  public:
    static Director& instance();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* getRunningScene() const { return running_.get(); }

    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return paused_; }
    // Stops or starts the frame loop entirely (no steps, no drawing).
    void stopAnimation();
    // Restarts the loop; wall time that passed while stopped is not caught up.
    void startAnimation();
    [[nodiscard]] bool isAnimating() const { return animating_; }

    // Seconds per step; values <= 0 are ignored.
    void setAnimationInterval(double seconds);
    [[nodiscard]] double getAnimationInterval() const { return interval_; }

    // The drawable size in pixels, as the platform reports it.
    void setWinSizeInPixels(Size pixels) { winSizeInPixels_ = pixels; }
    [[nodiscard]] Size getWinSizeInPixels() const { return winSizeInPixels_; }
    // Points to pixels for render targets. Always 1 on this platform: scenes
    // are magnified with a node scale instead.
    [[nodiscard]] float getContentScaleFactor() const { return 1.0f; }

    static constexpr int kMaxCatchUpSteps = 5;
    void runFrame(double wallSeconds);
    // How many steps runFrame runs for each step's worth of wall time: 1 is
    // real time, 2 to 8 fast-forward a replay being watched, 0 holds it
    // still (frames are still drawn). Clamped to 0..8; step() ignores it.
    void setSpeed(int stepsPerStep);
    [[nodiscard]] int getSpeed() const { return speed_; }
    void step();
    void drawScene();
    // Total steps run since start-up (the simulator's frame counter).
    [[nodiscard]] std::uint64_t getTotalSteps() const { return totalSteps_; }
    // True while step() runs (input that arrives now came from inside the
    // game, such as an autopilot, not from the platform between steps).
    [[nodiscard]] bool isStepping() const { return stepping_; }
    // Called just before and at the end of every step that runs (a replay
    // feeding its input, a recorder counting steps); `before` runs as the
    // platform's input does, outside the step. reset() keeps them.
    void setStepHooks(std::function<void()> before, std::function<void()> after)
    {
        beforeStep_ = std::move(before);
        afterStep_ = std::move(after);
    }
    // Game time advanced so far, in seconds (paused steps do not count).
    [[nodiscard]] double getGameTime() const { return gameTime_; }

    // Drawing target; null in headless runs (nothing is drawn).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    [[nodiscard]] Renderer* getRenderer() const { return renderer_; }

    [[nodiscard]] Scheduler& getScheduler() { return *scheduler_; }
    [[nodiscard]] TouchDispatcher& getTouchDispatcher() { return *touches_; }

    // For tests and shutdown: drops the running and the pending scene (the
    // running one gets onExit and clean-up), every timer, update, action and
    // touch delegate; un-pauses, restarts the loop, and puts the interval, the speed,
    // the accumulator, the game time and the step count back to their start
    // values. The renderer and the window size stay as the platform set them.
    void reset();

  private:
    Director();
    ~Director();
    void applyPendingScene();

    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TouchDispatcher> touches_;
    Renderer* renderer_ = nullptr;
    Size winSizeInPixels_{1280, 720};
    double interval_ = 1.0 / 60.0;
    double accumulator_ = 0;
    int speed_ = 1;
    double gameTime_ = 0;
    std::uint64_t totalSteps_ = 0;
    bool paused_ = false;
    bool stepping_ = false;
    std::function<void()> beforeStep_, afterStep_;
    bool animating_ = true;
};

} // namespace eng
