// A wave of minions that a boss raises in three bursts, 2 s apart, each
// burst a list of minions entering from the edges named by their tags.
#pragma once

#include "bosses/BossMinion.h"

#include <span>

struct WaveMinion {
    const MinionKind* kind;
    int positionTag;
    int offsetTag;
};

namespace BossWave {

constexpr float kBurstInterval = 2.0f; // seconds between the bursts

// Launches the burst's minions in order; the boss's minion count numbers
// their node tags.
void raise(GameCharacter& boss, int& minionCount, std::span<const WaveMinion> burst);

} // namespace BossWave
