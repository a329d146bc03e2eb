// The last stage of the mix before the device: a look-ahead peak limiter on
// interleaved float frames. Every channel shares one gain, so the stereo
// picture stays put. The gain starts falling `lookaheadFrames()` before a
// peak that would pass the ceiling, reaches its floor as the peak goes out,
// and recovers with a release of 80 ms; the output is late by that many
// frames. Nothing below the ceiling is touched once the gain has recovered,
// and no sample leaves above the ceiling.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class OutputLimiter {
  public:
    // `ceiling` is a linear level (0.84 is -1.5 dBFS).
    OutputLimiter(int sampleRate, int channels, float ceiling);

    // In place; frames may be any number, also 0.
    void process(float* samples, std::size_t frames);
    [[nodiscard]] std::size_t lookaheadFrames() const { return delay_; }
    [[nodiscard]] float gain() const { return lastGain_; }

  private:
    int channels_;
    float ceiling_;
    std::size_t window_;         // frames the gain is smoothed over
    std::size_t delay_;          // window_ - 1
    float release_;              // per frame, towards a gain of 1
    std::vector<float> delayed_; // delay_ frames of input, a ring
    std::vector<float> needed_;  // the gain each of the last window_ frames needs
    std::vector<float> held_;    // the held gain of the last window_ frames
    std::size_t at_ = 0, delayAt_ = 0;
    float neededMin_ = 1.0f, hold_ = 1.0f, lastGain_ = 1.0f;
    double heldSum_;
};

} // namespace eng
