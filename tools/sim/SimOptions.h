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
    // The largest window side a run with screenshots takes: the frame and its
    // copies for the PNG cost about 16 bytes a pixel, a run at 4096x4096
    // peaks near 290 MB (16384x16384 would take gigabytes).
    static constexpr int kMaxScreenshotSide = 4096;

    enum class Command { Levels, Run, AutopilotReport, Verify, Fingerprint, Help };
    Command command = Command::Help;
    std::optional<int> area; // run, with level: straight into the game scene; autopilot-report: only these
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

// Whether the screenshots asked for fall within a run of `runSeconds` and
// its window is small enough to take them; otherwise `error` says why.
bool screenshotsFit(const SimOptions& options, double runSeconds, std::string& error);
// Fills `options`; false with a one-line reason in `error` on bad arguments.
bool parseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);

const char* simUsage();

// The options of "autopilot-report" (args[0] is the command).
bool parseAutopilotReportOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);

// The options of "verify FILE" and "fingerprint" (args[0] is the command).
bool parseReplayCommandOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);
