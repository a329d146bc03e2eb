// The numbers the whole game agrees on: the counts the rules are built on,
// the node tags other code finds a layer or an object by, and the tag ranges
// that say what kind of thing a child of the level is. Tags that only one
// layer uses for its own children stay in that layer.
#pragma once

#include "manager/AreaTable.h"

#include <array>

namespace GameRules {

// --- Rules ----------------------------------------------------------------------

inline constexpr int kAreas = AreaTable::kCount; // areas, from the Moon to "Beyond"
inline constexpr int kLevelsPerArea = 4;         // the last level of an area is its boss level
inline constexpr int kStartingLives = 5;         // lives of a new game (and of the first run's restart point)
inline constexpr int kAstronautsPerLevel = 8;    // astronauts drifting in every level
inline constexpr int kMaxLives = 9;              // spare ships at most; an extra life beyond them is lost
// A menu target's least width and height for fingers, in points: about 9 mm
// on a phone held in landscape (the pictures keep their size).
inline constexpr float kMinimumTouchPoints = 24;

// --- The entry stream ---------------------------------------------------------------

// The delays an entry may end with, in seconds: 0 releases the next entry in
// the same frame and -1 waits until the field is clear. The stream stops for
// good at any other delay, so the level file refuses them.
inline constexpr int kDelayNextAtOnce = 0;
inline constexpr int kDelayUntilClear = -1;
inline constexpr std::array<int, 11> kTimedDelays = {1, 2, 3, 5, 10, 15, 20, 30, 40, 50, 60};

// --- Layers of the in-game scene --------------------------------------------------

inline constexpr int kControllerTag = 6000; // the controls; the ship takes its joystick and buttons
inline constexpr int kLevelTag = 7000;      // the one level being played
inline constexpr int kBannerTag = 8000;     // the level-start banner, which removes itself
// The HUD and the game-over screen share 8500: the game-over screen replaces
// play, nothing looks either of them up by tag, so they never need telling apart.
inline constexpr int kHUDTag = 8500;
inline constexpr int kGameOverTag = 8500;
inline constexpr int kPauseTag = 8600; // the pause menu, hidden until opened

// --- Children of the level ----------------------------------------------------------

inline constexpr int kShipTag = 0;           // the player's shuttle
inline constexpr int kDetectionGridTag = 51; // the hidden render target every pixel test draws into
inline constexpr int kTallyTag = 100;        // the level-complete tally, added into the level when it is won
inline constexpr int kHostileFirst = 10001;  // bosses, enemies and their shots: what the level waits for
inline constexpr int kHostileLast = 19999;   // before it is complete
// What hurts the ship on contact: the hostile band with both round ends.
inline constexpr int kShipContactFirst = 10000;
inline constexpr int kShipContactLast = 20000;
inline constexpr int kPlayerShotTag = 30000;                  // the ship's shots, the only thing enemies test for hits
inline constexpr int kPlayerShotLast = 40000;                 // top of the range enemies treat as player shots
inline constexpr int kPointsTagBase = 50000;                  // floating score pictures, plus the entry index
inline constexpr int kAstronautTagBase = 50100;               // astronauts: this plus their entry index
inline constexpr int kAstronautFirst = kAstronautTagBase + 1; // the level waits for them too
inline constexpr int kAstronautLast = 50199;
// Entries a level may hold, its first (never released) included: the entry
// index goes into the tags above, and past this the astronauts' tags leave
// their range and the score pictures' reach into it.
inline constexpr int kMaxLevelEntries = kAstronautLast - kAstronautTagBase + 1;

} // namespace GameRules
