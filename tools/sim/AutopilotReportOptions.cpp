#include "SimOptions.h"

#include <charconv>

bool parseAutopilotReportOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error)
{
    options.command = SimOptions::Command::AutopilotReport;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--json") {
            options.reportJson = true;
        } else if (name == "--seeds") {
            if (i + 1 >= args.size()) {
                error = "missing value for --seeds";
                return false;
            }
            const std::string& value = args[++i];
            const char* end = value.data() + value.size();
            const auto [ptr, ec] = std::from_chars(value.data(), end, options.reportSeeds);
            if (ec != std::errc() || ptr != end || options.reportSeeds < 1 || options.reportSeeds > 1000) {
                error = "bad value for --seeds: ";
                error += value;
                error += " (1..1000)";
                return false;
            }
        } else {
            error = name.rfind("--", 0) == 0 ? "unknown option: " : "unexpected argument: ";
            error += name;
            return false;
        }
    }
    return true;
}
