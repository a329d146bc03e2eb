// The plain entries of the player's records: one whole game of the
// high-score table, one level's bests, one unlocked achievement. Each keeps
// room for the file name of a kept replay of its run (empty: none).
#pragma once

#include <string>

struct GameRecord {
    std::string name;
    long long score = 0;
    int area = 1;        // the furthest level reached: area 1..8
    int level = 1;       // and level 1..4
    int stars = 0;       // stars earned by the levels cleared in this game
    std::string date;    // YYYY-MM-DD
    bool ending = false; // the game cleared 8-4 and reached the ending
    std::string replay;
};

struct LevelBest {
    long long bestScore = 0; // points won in the level itself, tally included
    int bestStars = 0;       // 0 = never cleared
    int fastestFrames = 0;   // the shortest clear in 1/60 s steps; 0 = none timed
    std::string date;        // of the last improvement
    std::string replay;
};

struct AchievementRecord {
    std::string id;   // "grp.ROOKIE" ...
    std::string date; // the day it was unlocked
};

// What one cleared level brings to its bests.
struct LevelResult {
    long long score = 0;
    int stars = 0;
    int frames = 0;     // 0 = not timed
    std::string replay; // a kept replay of this clear, if any
};

// Which of a level's bests a result improved.
struct LevelImprovement {
    bool score = false;
    bool stars = false;
    bool time = false;
    [[nodiscard]] bool any() const { return score || stars || time; }
};
