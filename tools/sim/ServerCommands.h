// The simulator's leaderboard client, for scripts and tests:
//   submit --server URL [--name NAME] [--store DIR] FILE
//       registers the store folder's key (once per server) and submits a
//       replay; prints the server's verdict as JSON. Exit 0 accepted,
//       1 refused, 2 on bad arguments or when the server cannot be reached.
//   ticket --server URL [--store DIR]
//       asks for a ticket and keeps it for the next submit: a run must start
//       after its ticket, so a script asks for one before it records.
//   board --server URL [--level A-L] [--week] [--json]
//       prints the top of a board (whole games unless --level).
#pragma once

#include <string>
#include <vector>

bool isServerCommand(const std::string& command);
// args[0] is the command.
int runServerCommand(const std::vector<std::string>& args);
const char* serverCommandsUsage();
