/*
 * Fills SimOptions for the "verify" and "fingerprint" commands; args must hold at least the
 * command name, and a false result comes with the reason in error.
 */
#include "SimOptions.h"

bool parseReplayCommandOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error)
{
    if (args[0] == "fingerprint") {
        options.command = SimOptions::Command::Fingerprint;
        if (args.size() > 1) {
            error = "fingerprint takes no options: " + args[1];
            return false;
        }
        return true;
    }
    options.command = SimOptions::Command::Verify;
    // rfind at position 0 tests for a leading "--", so options are refused as file names.
    if (args.size() != 2 || args[1].empty() || args[1].rfind("--", 0) == 0) {
        error = args.size() < 2 ? "verify needs a replay file" : "verify takes one replay file";
        return false;
    }
    options.replayFile = args[1];
    return true;
}
