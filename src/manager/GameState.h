// The game in progress: the level being played, the ship's fuel and
// shields, spare lives, score, rescued astronauts, the boss gauge, the
// intruder flags, autofire, and whether the story was skipped on the way to
// the title. The member initialisers are the values of a fresh run of the
// program, so assigning GameState{} starts one.
#pragma once

#include "manager/GameRules.h"

struct GameState {
    int shuttleFuel = 100;                        // full tank = 100
    int shuttleShields = 100;                     // full = 100
    int currentAreaA = 1;                         // 1..8
    int currentAreaB = 1;                         // 1..4; 4 is the boss level
    int currentLives = GameRules::kStartingLives; // spare ships, 0..9
    long long currentScore = 0;
    bool showBossLife = false;
    int currentAstronauts = 0; // rescued in the current level, 0..8
    bool panicMode = false;    // an intruder is aboard: the level may not complete
    bool intruderAlert = false;
    int bossLife = 0;
    bool autofire = false;
    bool playingCode = false;
    bool storySkipped = false;

    bool operator==(const GameState&) const = default;
};
