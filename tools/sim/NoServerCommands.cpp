// The leaderboard client of a simulator built without the server's
// libraries (ASTRO_SIM_ONLY): the commands are known, and refused.
#include "ServerCommands.h"

#include <iostream>

bool isServerCommand(const std::string& command)
{
    return command == "submit" || command == "board" || command == "ticket";
}

int runServerCommand(const std::vector<std::string>& args)
{
    std::cerr << "astrorescue-sim: " << args.front() << ": this simulator was built without the leaderboard client\n";
    return 2;
}

const char* serverCommandsUsage() { return "       (not in this build)\n"; }
