// Brings a sound rendered at a multiple of its final rate down to that rate
// through a steep low-pass (a Kaiser-windowed sinc, 90 dB down from 0.49 of
// the final rate), so what the synthesis made above the final
// Nyquist frequency is removed instead of folding back as false tones.
#pragma once

#include <vector>

class Decimator {
  public:
    // Keeps every `factor`-th sample of the filtered sound; factor 1 returns
    // it unchanged. The filter is centred, so nothing moves in time.
    static std::vector<float> decimate(const std::vector<float>& sound, int factor);
};
