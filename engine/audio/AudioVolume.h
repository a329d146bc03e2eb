// Volumes are 0..1; anything else (including NaN) is brought into range.
#pragma once

#include "audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

namespace eng {

inline float clampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

inline PlayerLevels clampLevels(PlayerLevels levels)
{
    return {clampVolume(levels.music), clampVolume(levels.effects)};
}

} // namespace eng
