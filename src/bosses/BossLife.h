// The boss life gauge, kept by GameManager (0 to 100) so that the HUD can
// show it: filled in steps of 5 when the boss arrives, 2 taken per damaging
// hit, the boss dies once it is below 1.
#pragma once

namespace BossLife {

constexpr int kFull = 100;
constexpr int kFillStep = 5;
constexpr int kHitCost = 2;
constexpr float kFillInterval = 0.083f; // seconds between fill steps

// Plays "SFX_BOSS_LIFE", shows the gauge and empties it.
void show();
// One fill step; true once the gauge holds kFull (or more).
bool fill();
// One damaging hit.
void takeHit();
int current();
bool isEmpty();

} // namespace BossLife
