// What a replay must have been recorded with to play the same here: the
// game's version, and a fingerprint of the data play depends on (the level
// data, every property list in its parsed form, the sprite sheets whose
// pixels the hit tests use). The browser's copies of the same data give the
// same fingerprint, whatever form its property lists take.
#pragma once

#include <cstdint>
#include <string>

namespace ReplayFingerprint {

std::string gameVersion();
// Worked out once per process from the asset folder that holds the level
// data (0 when it cannot be found).
std::uint64_t rules();

} // namespace ReplayFingerprint
