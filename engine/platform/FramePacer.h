// Paces the desktop loop to the game's fixed step, so every frame shown
// advances the game by exactly one step.
//
// Without vsync the loop sleeps until the next frame's start, kept on a
// schedule of whole steps from the first frame: a frame that starts late
// does not shift the schedule, and one more than a whole step off it starts
// a new one. Every frame on the schedule is one step of game time, however
// its measured length jitters (a clock a hair behind or ahead of the steps
// would run no step on one frame and two on the next); a frame off it hands
// on its real length, and the director catches up.
// With vsync the display paces the loop when presenting made the frame last
// about one step (within kRefreshSlack: a 59.94 Hz display); then a frame
// that comes about one step after the last is one step, any other (a stall)
// hands on its real length. A presenter that claims vsync but returned
// early, or a display of another rate, is paced by the sleeping schedule.
#pragma once

namespace eng {

class FramePacer {
  public:
    static constexpr double kRefreshSlack = 0.1;

    explicit FramePacer(double stepSeconds) : step_(stepSeconds) {}

    // A frame starts at `now` (seconds on a steady clock): the game time it
    // advances.
    double frameStarted(double now, bool vsync);
    // Whether a frame that lasted frameSeconds from its start to the end of
    // presenting was held to the display's refresh (so the loop need not
    // sleep).
    [[nodiscard]] bool pacedByDisplay(bool vsync, double frameSeconds) const;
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
