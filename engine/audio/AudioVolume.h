// Volumes are 0..1; anything else (including NaN) is brought into range.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

inline float clampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

} // namespace eng
