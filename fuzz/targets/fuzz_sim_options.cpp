// The simulator's command line on any bytes (arguments split at NUL or line
// feed): either a reason for refusing it, or options the run can use.
#include "FuzzSupport.h"

#include "SimOptions.h"

#include <cmath>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (const char c : fuzz::asText(data, size)) {
        if (c == '\0' || c == '\n') {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }
    SimOptions options;
    std::string error;
    if (!parseSimOptions(args, options, error)) {
        fuzz::require(!error.empty());
        return 0;
    }
    fuzz::require(std::isfinite(options.seconds) && options.seconds >= 0);
    fuzz::require(options.windowWidth > 0 && options.windowHeight > 0);
    fuzz::require(options.area.has_value() == options.level.has_value());
    if (options.area)
        fuzz::require(*options.area >= 1 && *options.area <= 8 && *options.level >= 1 && *options.level <= 4);
    // A replay's length and window are checked once it is read.
    if (!options.replayFile.empty()) return 0;
    for (const ScreenshotRequest& shot : options.screenshots) {
        fuzz::require(std::isfinite(shot.seconds) && shot.seconds >= 0 && !shot.file.empty());
        fuzz::require(std::llround(shot.seconds * 60) <= std::llround(options.seconds * 60));
    }
    if (!options.screenshots.empty()) {
        fuzz::require(options.windowWidth <= SimOptions::kMaxScreenshotSide &&
                      options.windowHeight <= SimOptions::kMaxScreenshotSide);
    }
    return 0;
}
