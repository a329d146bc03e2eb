// "astrorescue-sim autopilot-report": the autopilot plays every level from
// its start once per seed, each run in a fresh store, and one table sums up
// how it went per level.
#pragma once

#include "SimOptions.h"

#include <string>
#include <vector>

// One level played from its start until its tally ends, the game is over or
// the time runs out.
struct LevelRun {
    bool cleared = false;
    int stars = 0;
    long long score = 0; // after the tally
    int livesLost = 0;
    double seconds = 0; // game time until the tally appeared (or the run ended)
};

// One row of the table: every seed's run of one level.
struct LevelRecord {
    int area = 0;
    int level = 0;
    int runs = 0;
    int cleared = 0;
    int bestStars = 0;
    long long bestScore = 0;
    double meanLivesLost = 0;
    double meanSeconds = 0; // over the cleared runs
};

// Game time a run may take before it counts as not cleared.
constexpr double kLevelRunLimitSeconds = 900;

LevelRun playLevelWithAutopilot(int area, int level, unsigned long long seed);
LevelRecord summariseRuns(int area, int level, const std::vector<LevelRun>& runs);
std::string reportRow(const LevelRecord& row);
std::string reportTable(const std::vector<LevelRecord>& rows);
std::string reportJson(const std::vector<LevelRecord>& rows);
int runAutopilotReport(const SimOptions& options);
