/*
 * Runs the game in fixed steps: runFrame banks wall time and spends it in whole intervals, and
 * each step swaps in a pending scene, ticks the scheduler unless paused and ends the keyboard's
 * step, after which the frame is drawn once. A replacement asked for during play waits in next_
 * until a step begins, so a scene is not torn down from inside its own timer callback.
 */
#include "core/Director.h"

#include "core/Scheduler.h"
#include "input/KeyboardControls.h"
#include "input/TouchDispatcher.h"
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kDefaultInterval = 1.0 / 60.0;
// Wall-clock seconds taken from one frame at most; a longer stall only
// costs the capped catch-up.
constexpr double kMaxFrameSeconds = 1.0;

} // namespace

// Never destroyed: at exit, nodes still in the tree would call into other
// singletons (controls, the store) that may already be gone.
Director& Director::instance()
{
    static Director* const director = new Director();
    return *director;
}

Director::Director() : scheduler_(std::make_unique<Scheduler>()), touches_(std::make_unique<TouchDispatcher>()) {}

Director::~Director() = default;

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (running_ || next_) {
        replaceScene(scene);
        return;
    }
    // Set before onEnter, so a runWithScene made from inside it is turned into a replacement
    // instead of entering a second scene here.
    running_ = RefPtr(scene);
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    next_ = scene == running_.get() ? nullptr : RefPtr(scene);
}

void Director::applyPendingScene()
{
    if (!next_) return;
    // next_ is emptied before any callback runs, so a replaceScene made in onExit or onEnter is
    // kept for the next step.
    RefPtr<Scene> incoming = std::move(next_);
    RefPtr<Scene> outgoing = std::move(running_);
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    running_ = incoming;
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation()
{
    animating_ = true;
    accumulator_ = 0; // the time spent stopped is not caught up
}

void Director::setAnimationInterval(double seconds)
{
    if (seconds > 0 && std::isfinite(seconds)) interval_ = seconds;
}

void Director::runFrame(double wallSeconds)
{
    if (!animating_) return;
    accumulator_ += std::clamp(std::isfinite(wallSeconds) ? wallSeconds : 0.0, 0.0, kMaxFrameSeconds);
    int steps = 0;
    // At the default interval a one-second stall runs five steps; the other 55 or so are dropped
    // below, leaving only the fraction of an interval.
    while (accumulator_ >= interval_ && steps < kMaxCatchUpSteps) {
        accumulator_ -= interval_;
        // Speed multiplies steps, not the time charged. At 0 the accumulator still drains, so no
        // backlog builds up.
        for (int i = 0; i < speed_; ++i)
            step();
        ++steps;
    }
    if (accumulator_ >= interval_) accumulator_ = std::fmod(accumulator_, interval_);
    drawScene();
}

void Director::setSpeed(int stepsPerStep) { speed_ = std::clamp(stepsPerStep, 0, 8); }

void Director::step()
{
    // Checked again here because an earlier step of the same runFrame may have stopped the loop.
    if (!animating_) return;
    if (beforeStep_) beforeStep_();
    stepping_ = true;
    applyPendingScene();
    if (!paused_) {
        scheduler_->tick(float(interval_));
        gameTime_ += interval_;
    }
    KeyboardControls::instance().stepFinished();
    stepping_ = false;
    ++totalSteps_;
    if (afterStep_) afterStep_();
}

void Director::drawScene()
{
    if (renderer_ && running_) renderer_->renderScene(running_.get());
}

void Director::reset()
{
    next_.reset();
    if (RefPtr<Scene> outgoing = std::move(running_)) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    scheduler_->unscheduleAll();
    touches_->removeAllDelegates();
    paused_ = false;
    animating_ = true;
    interval_ = kDefaultInterval;
    accumulator_ = 0;
    speed_ = 1;
    gameTime_ = 0;
    totalSteps_ = 0;
}

} // namespace eng
