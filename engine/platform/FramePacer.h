// Paces the desktop loop to the game's fixed step, so every frame shown
// advances the game by exactly one step.
//
// Without vsync the loop sleeps until the next frame's start, kept on a
// schedule of whole steps from the first frame (a late frame does not shift
// the schedule; one later than a whole step starts a new one). With vsync
// the display paces the loop. Either way the wall time of a frame that comes
// about one step after the last (within kScheduledSlack of a step when the
// loop sleeps, within kRefreshSlack under vsync, so a 59.94 Hz display shows
// one step a frame while a 75 Hz one runs on real time) is handed to the
// director as exactly one step: measured, it jitters around the step, and a
// clock a hair behind or ahead of the steps would run no step on one frame
// and two on the next. Any other frame (a stall, a fast display) hands on
// its real length, and the director catches up or waits.
#pragma once

namespace eng {

class FramePacer {
  public:
    static constexpr double kScheduledSlack = 0.5;
    static constexpr double kRefreshSlack = 0.1;

    explicit FramePacer(double stepSeconds) : step_(stepSeconds) {}

    // A frame starts at `now` (seconds on a steady clock): the game time it
    // advances.
    double frameStarted(double now, bool vsync);
    // When the next frame should start, for a loop that sleeps.
    [[nodiscard]] double nextFrameAt() const { return nextFrame_; }
    // After a pause in the loop (the game in the background): the next frame
    // starts a new schedule.
    void restart() { started_ = false; }

  private:
    double step_;
    bool started_ = false;
    double lastFrame_ = 0;
    double nextFrame_ = 0;
};

} // namespace eng
