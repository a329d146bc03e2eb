#include "audio/OutputLimiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kLookaheadSeconds = 0.002;
constexpr double kReleaseSeconds = 0.08;

} // namespace

OutputLimiter::OutputLimiter(int sampleRate, int channels, float ceiling)
    : channels_(std::max(1, channels)), ceiling_(ceiling),
      window_(std::max<std::size_t>(2, std::size_t(std::lround(kLookaheadSeconds * double(sampleRate))))),
      delay_(window_ - 1), release_(float(1.0 - std::exp(-1.0 / (kReleaseSeconds * double(sampleRate))))),
      delayed_(delay_ * std::size_t(channels_), 0.0f), needed_(window_, 1.0f), held_(window_, 1.0f),
      heldSum_(double(window_))
{
}

// The gain of a frame is the mean of the held gains of the last window_
// frames, each of which is at most what every frame of its own window needs.
// The frame that leaves now entered window_ - 1 frames ago and lies in all of
// those windows, so its gain is at most what it needs.
void OutputLimiter::process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(channels_);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(frame[c]));
        const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;

        // The lowest need of the window, found again only when the lowest leaves.
        const float leaving = needed_[at_];
        needed_[at_] = need;
        if (need <= neededMin_)
            neededMin_ = need;
        else if (leaving <= neededMin_)
            neededMin_ = *std::min_element(needed_.begin(), needed_.end());

        hold_ = std::min(neededMin_, hold_ + (1.0f - hold_) * release_);
        heldSum_ += double(hold_) - double(held_[at_]);
        held_[at_] = hold_;
        at_ = (at_ + 1) % window_;
        const float gain = std::min(1.0f, float(heldSum_ / double(window_)));
        lastGain_ = gain;

        float* late = delayed_.data() + delayAt_ * channels;
        for (std::size_t c = 0; c < channels; ++c) {
            const float out = late[c] * gain;
            late[c] = frame[c];
            // The running sum carries rounding; the ceiling holds regardless.
            frame[c] = std::clamp(out, -ceiling_, ceiling_);
        }
        delayAt_ = (delayAt_ + 1) % delay_;
    }
}

} // namespace eng
