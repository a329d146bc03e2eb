// The per-frame rules every enemy shares: the hit test against the player's
// shots (node tags 30000..40000) and what happens once nothing runs any more.
#pragma once

#include "objects/GameCharacter.h"

#include <functional>

namespace EnemyHits {

// What a hit does to the enemy; the hit object is the shot (or the ship).
using HitRule = std::function<void(GameCharacter& enemy, GameCharacter& hitBy)>;

// The common rule: one damage step (15), then a second one while health is
// above 0, else death. A hit costs 30 and plays the hit sound twice.
void takeDoubleDamage(GameCharacter& enemy, GameCharacter& hitBy);

// Tests the enemy against every player shot in `objects` (and the ship, tag
// 0, when `includeShip`), in index order, while the enemy is not dead. Each
// hit runs `onHit`; a hitting player shot is then used up (kStateDead).
void testHits(GameCharacter& enemy, const GameObjectList& objects, const HitRule& onHit, bool includeShip = false);

// With no action running: a dead enemy is hidden and removed from the level
// now, and false is returned (the step ends); an enemy in any state but
// `staysPut` (kStateIdle for enemies, kStateSpawning for bosses) is sent
// travelling again. True when the step goes on.
bool restartOrRemove(GameCharacter& enemy, CharacterStates staysPut = kStateIdle);

// Hides the enemy and removes it from its parent with clean-up (its actions
// and timers end).
void removeFromLevel(GameCharacter& enemy);

} // namespace EnemyHits
