/*
 * Turns the simulator's command line into a SimOptions. The first argument picks the path: help
 * and levels are settled at once, the report and replay commands go to parsers of their own, and
 * run is read here in a loop over options and their values. The first bad argument ends parsing
 * with a reason, and the options may then be half filled. Rules that span several options wait
 * until the loop is done, so their order on the command line does not matter.
 */
#include "SimOptions.h"

#include "data/NumberText.h"

#include "platform/DesktopPlatform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace {

// The whole text must be a number: "4" passes, while "4x" stops at the x and fails the ptr test.
// Empty text, a leading space or plus sign, and a number too big for int fail as well.
bool parseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Both limits are included, and 86400 is 24 x 3600. A NaN would fail the comparisons.
bool parseSeconds(const std::string& text, double& value)
{
    // At most a day of game time: a bigger number is a typing error.
    return eng::parseReal(text, value) && value >= 0 && value <= 86400;
}

// Splits at the first colon, so the file name may hold more of them: "2.5:a:b.png" gives 2.5 and
// "a:b.png". An empty file name is refused here, an empty time is left to parseSeconds.
bool parseScreenshot(const std::string& text, ScreenshotRequest& request)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    request.file = text.substr(colon + 1);
    return parseSeconds(text.substr(0, colon), request.seconds);
}

} // namespace

const char* simUsage()
{
    return "usage: astrorescue-sim levels\n"
           "       astrorescue-sim run [--area A --level L] [--seconds S] [--seed N] [--store DIR]\n"
           "                           [--window WxH] [--input FILE] [--screenshot SECONDS:FILE.png]...\n"
           "                           [--autopilot] [--record FILE]\n"
           "       astrorescue-sim run --replay FILE [--screenshot SECONDS:FILE.png]...\n"
           "       astrorescue-sim verify FILE\n"
           "       astrorescue-sim fingerprint\n"
           "       astrorescue-sim autopilot-report [--seeds N] [--json]\n";
}

bool parseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error)
{
    if (args.empty()) {
        error = "missing command (levels or run)";
        return false;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        options.command = SimOptions::Command::Help;
        return true;
    }
    if (command == "levels") {
        options.command = SimOptions::Command::Levels;
        if (args.size() > 1) {
            error = "levels takes no options: " + args[1];
            return false;
        }
        return true;
    }
    if (command == "autopilot-report") return parseAutopilotReportOptions(args, options, error);
    if (command == "verify" || command == "fingerprint") return parseReplayCommandOptions(args, options, error);
    if (command != "run") {
        error = "unknown command: " + command;
        return false;
    }
    options.command = SimOptions::Command::Run;
    // Names are checked against these two lists before any value is looked at, so a misspelt last
    // option is reported as unknown, not as missing its value. A new option with a value needs an
    // entry here and a branch below.
    static constexpr const char* kOptions[] = {"--area",  "--level",  "--seconds", "--seed",
                                               "--store", "--window", "--input",   "--screenshot"};
    static constexpr const char* kReplayOptions[] = {"--record", "--replay"};
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Handled ahead of the value rule: it takes none, and would otherwise swallow the next
        // argument.
        if (name == "--autopilot") {
            options.autopilot = true;
            continue;
        }
        // rfind from position 0 tests for the prefix only. A word without dashes passes this check
        // and is turned down further on.
        if (name.rfind("--", 0) == 0 &&
            std::find(std::begin(kOptions), std::end(kOptions), name) == std::end(kOptions) &&
            std::find(std::begin(kReplayOptions), std::end(kReplayOptions), name) == std::end(kReplayOptions)) {
            error = "unknown option: " + name;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = name.rfind("--", 0) == 0 ? "missing value for " + name : "unexpected argument: " + name;
            return false;
        }
        const std::string& value = args[++i];
        int number = 0;
        if (name == "--area" || name == "--level") {
            // The limits and the ranges named in the message are the same numbers and must change
            // together.
            if (!parseInt(value, number) || number < 1 || number > (name == "--area" ? 8 : 4)) {
                error = "bad value for " + name + ": " + value + (name == "--area" ? " (1..8)" : " (1..4)");
                return false;
            }
            (name == "--area" ? options.area : options.level) = number;
        } else if (name == "--seconds") {
            if (!parseSeconds(value, options.seconds)) {
                error = "bad value for --seconds: " + value;
                return false;
            }
        } else if (name == "--seed") {
            // Read straight into the unsigned 64-bit field, as parseInt would refuse seeds beyond
            // int. A minus sign is an error for an unsigned type.
            const char* end = value.data() + value.size();
            const auto [ptr, ec] = std::from_chars(value.data(), end, options.seed);
            if (ec != std::errc() || ptr != end) {
                error = "bad value for --seed: " + value;
                return false;
            }
        } else if (name == "--store") {
            options.storeFolder = value;
        } else if (name == "--window") {
            if (!eng::parseWindowSize(value.c_str(), options.windowWidth, options.windowHeight)) {
                error = "bad value for --window: " + value + " (WxH)";
                return false;
            }
        } else if (name == "--input") {
            options.inputFile = value;
        } else if (name == "--record") {
            options.recordFile = value;
        } else if (name == "--replay") {
            options.replayFile = value;
        } else if (name == "--screenshot") {
            // Repeats add up in the order given, whereas for the other options with a value the
            // last one wins.
            ScreenshotRequest request;
            if (!parseScreenshot(value, request)) {
                error = "bad value for --screenshot: " + value + " (SECONDS:FILE.png)";
                return false;
            }
            options.screenshots.push_back(request);
        } else {
            // Catches a stray word with something after it: in "run foo --autopilot", foo takes
            // "--autopilot" as its value and ends here.
            error = "unknown option: " + name;
            return false;
        }
    }
    // Both or neither. SimSession::start tests only area before it reads both, and relies on this.
    if (options.area.has_value() != options.level.has_value()) {
        error = "--area and --level go together";
        return false;
    }
    // Testing area is enough, since the check above ties level to it. --seconds, --seed, --store,
    // --window and --screenshot stay allowed with a replay.
    if (!options.replayFile.empty() &&
        (options.area || options.autopilot || !options.inputFile.empty() || !options.recordFile.empty())) {
        error = "--replay plays the replay's own levels and input: no --area, --level, --input, --autopilot "
                "or --record with it";
        return false;
    }
    return true;
}
