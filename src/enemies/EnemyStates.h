// The state-machine steps every enemy shares: death is final, and a damage
// step costs 15 health, plays the hit sound and the hit animation once while
// the path (if any) keeps running.
#pragma once

#include "objects/GameCharacter.h"

namespace EnemyStates {

constexpr int kDamageStep = 15;

// Stores the new state and returns true, unless the enemy is already dead:
// then nothing changes (not even the stored state) and false is returned.
bool enter(GameCharacter& enemy, CharacterStates newState);
// Plays `sound`, takes 15 health and runs hitAnim once (left out when null).
void takeDamage(GameCharacter& enemy, const char* sound, eng::Animation* hitAnim);

} // namespace EnemyStates
