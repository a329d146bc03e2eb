// What the recorder notes about the running game and the re-play compares:
// the start of a level as GameManager, the random generator and the window
// hold it now, and a digest of the state that play changes.
#pragma once

#include "replay/Replay.h"

#include <cstdint>

namespace replaystate {

// Steps between two digests of a level.
constexpr std::uint64_t kCheckInterval = 60;

ReplayLevelStart levelStartNow(bool followsOn);
// Puts the game counters and flags of a level start into GameManager; the
// random state is set by applyRandom.
void applyCounters(const ReplayLevelStart& start);
void applyRandom(const ReplayLevelStart& start);
// The game counters and the random generator's state, hashed.
std::uint32_t digestNow();
// True when the counters and random state of `now` match `recorded` (the
// window and followsOn are not play).
bool samePlay(const ReplayLevelStart& now, const ReplayLevelStart& recorded);
// The same level with the same score and lives (what a resumed game keeps).
bool samePlace(const ReplayLevelStart& a, const ReplayLevelStart& b);

} // namespace replaystate
