/*
 * Returns the game version and rules fingerprint compiled in as macros.
 */
#include "replay/ReplayFingerprint.h"

namespace ReplayFingerprint {

std::string gameVersion() { return ASTRO_VERSION; }

std::uint64_t rules() { return ASTRO_RULES_FINGERPRINT; }

} // namespace ReplayFingerprint
