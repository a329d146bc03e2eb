// What a replay must have been recorded with to play the same here: the
// game's version, and a fingerprint of the data play depends on (the asset
// tables and the generator that makes the level data, property lists and
// sprite sheets from them), fixed when the build is configured
// (cmake/RulesFingerprint.cmake), so the desktop and the browser builds of
// one source tree agree.
#pragma once

#include <cstdint>
#include <string>

namespace ReplayFingerprint {

std::string gameVersion();
std::uint64_t rules();

} // namespace ReplayFingerprint
