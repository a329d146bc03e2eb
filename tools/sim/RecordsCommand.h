// "astrorescue-sim records [--store DIR] [--json]": prints the player's
// records kept in a data folder (the game's own by default): the high-score
// table, every level's bests and the achievements, as text or as one JSON
// object.
#pragma once

#include <string>
#include <vector>

// `args` starts with "records". Returns the exit status.
int runRecordsCommand(const std::vector<std::string>& args);
