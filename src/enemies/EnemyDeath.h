// What every enemy does when it dies: score, the chance of a dropped
// power-up, the floating points picture and the removal 2.0 s later (or at
// the end of the death animation, whichever comes first).
#pragma once

#include "objects/GameCharacter.h"

#include <cstdint>

enum class PowerUpDrop { kNone, kAutofire, kOneUp, kFuel, kShields };

// Three independent random 32-bit numbers, drawn in the order a, b, c.
struct DropDraw {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
};

namespace EnemyDeath {

constexpr float kRemovalDelay = 2.0f; // seconds from the kill to the removal
constexpr int kLowFuel = 21;          // at or below, every ordinary kill drops fuel

// The first that applies: b % 20 == 10 with autofire off -> autofire;
// c % 100 == 10 -> 1UP; a % 20 == 0 or fuel <= 21 -> fuel; a % 20 == 1 ->
// shields; else nothing.
PowerUpDrop chooseDrop(DropDraw draw, bool autofireOn, int shuttleFuel);
DropDraw drawDrop();

// Creates the power-up, gives it its picture, places it at `position`, health
// 80, kStateSpawning, and adds it to `level` at z-order 10 with its node tag.
// Returns it (owned by the level), or null for kNone or a missing picture.
GameCharacter* dropPowerUp(PowerUpDrop drop, eng::Node* level, eng::Vec2 position);
// Draws, chooses and drops at the enemy's position into its parent; the
// power-up reports through the enemy's play events.
void dropByRule(GameCharacter& enemy);

// Adds the value to the game's 64-bit score.
void addScore(int value);
// The floating points picture at `position`, reported through the enemy's
// play events; nothing outside a game scene.
void showPoints(GameCharacter& enemy, int points, eng::Vec2 position);

// The first steps of a death: stop all actions, play `sound`.
void beginDeath(GameCharacter& enemy, const char* sound);
void runDeathAnimation(GameCharacter& enemy, eng::Animation* deathAnim);

} // namespace EnemyDeath
