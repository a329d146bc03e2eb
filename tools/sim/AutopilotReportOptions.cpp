/*
 * Turns the report's command-line words into SimOptions, starting at args[1]. An option that takes
 * a value passes its index to readNumber, which moves it onto that value so the loop continues
 * after it. Parsing stops at the first problem with a message in error; options may be partly
 * filled by then, so use it only after true.
 */
#include "SimOptions.h"

#include "manager/GameRules.h"

#include <charconv>
#include <string>

namespace {

// A whole number in [low, high] from the argument after args[i] (which moves on).
bool readNumber(const std::vector<std::string>& args, std::size_t& i, int low, int high, int& value, std::string& error)
{
    const std::string& name = args[i];
    if (i + 1 >= args.size()) {
        error = "missing value for " + name;
        return false;
    }
    const std::string& text = args[++i];
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that doesn't fit, so the ptr check refuses "12x";
    // empty and overflowing text set ec.
    if (ec != std::errc() || ptr != end || value < low || value > high) {
        error = "bad value for " + name;
        error += ": ";
        error += text;
        error += " (" + std::to_string(low);
        error += ".." + std::to_string(high);
        error += ")";
        return false;
    }
    return true;
}

} // namespace

bool parseAutopilotReportOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error)
{
    options.command = SimOptions::Command::AutopilotReport;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--json") {
            options.reportJson = true;
        } else if (name == "--seeds") {
            if (!readNumber(args, i, 1, 1000, options.reportSeeds, error)) return false;
        } else if (name == "--area" || name == "--level") {
            // Read into a local first, so the optional filter is set only by a valid number.
            int value = 0;
            if (!readNumber(args, i, 1, name == "--area" ? GameRules::kAreas : GameRules::kLevelsPerArea, value, error))
                return false;
            (name == "--area" ? options.area : options.level) = value;
        } else {
            error = name.rfind("--", 0) == 0 ? "unknown option: " : "unexpected argument: ";
            error += name;
            return false;
        }
    }
    return true;
}
