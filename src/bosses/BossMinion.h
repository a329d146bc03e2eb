// Ordinary enemies a boss adds to its level while it fights. A minion is made
// the way a level entry is: its picture, offset and position tags, where
// given an explicit position, kStateSpawning, then added to the boss's level
// at z-order 10. Its own class decides from the tags where it enters and how
// it flies; it belongs to the level and outlives the boss.
#pragma once

#include "objects/GameCharacter.h"

#include <optional>

struct MinionKind {
    eng::RefPtr<GameCharacter> (*create)() = nullptr;
    const char* frame = "";
    int tagBase = 0; // node tag = tagBase + the boss's minion count after raising it
};

struct MinionEntry {
    int positionTag = 0;
    int offsetTag = 0;
    std::optional<eng::Vec2> placedAt; // left alone when empty
};

namespace BossMinion {

constexpr int kZOrder = 10;

// Raises `minionCount` by one and adds the minion to the boss's parent.
// Returns it (owned by the level), or null, with the count unchanged, when
// the boss is in no level or the minion cannot be made.
GameCharacter* launch(GameCharacter& boss, int& minionCount, const MinionKind& kind, const MinionEntry& entry);

} // namespace BossMinion
