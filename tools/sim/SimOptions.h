// Command line of astrorescue-sim.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ScreenshotRequest {
    double seconds = 0;
    std::string file;
};

struct SimOptions {
    enum class Command { Levels, Run, AutopilotReport, Verify, Fingerprint, Help };
    Command command = Command::Help;
    std::optional<int> area; // with level: straight into the game scene
    std::optional<int> level;
    double seconds = 10;
    unsigned long long seed = 1;
    std::string storeFolder; // empty: a fresh temporary folder
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string inputFile; // empty: no input
    std::vector<ScreenshotRequest> screenshots;
    bool autopilot = false; // run: the autopilot plays
    int reportSeeds = 10;   // autopilot-report: seeds 1..N
    bool reportJson = false;
    std::string recordFile; // run: the run's replay goes here
    std::string replayFile; // run: plays this replay instead of input; verify: the replay to verify
};

// Fills `options`; false with a one-line reason in `error` on bad arguments.
bool parseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);

const char* simUsage();

// The options of "autopilot-report" (args[0] is the command).
bool parseAutopilotReportOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);

// The options of "verify FILE" and "fingerprint" (args[0] is the command).
bool parseReplayCommandOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);
