/*
 * Turns the command line into a DesktopOptions value and writes the help text. The parser walks
 * the arguments once from left to right and stops at the first help, version or error, leaving the
 * outcome in `action` for the caller to act on; it prints nothing itself. Window sizes go through
 * parseWindowSize, which hands each side to parseSide and changes its outputs only when both are
 * valid.
 */
#include "platform/DesktopOptions.h"

#include "platform/DesktopPlatform.h"

#include <charconv>
#include <string_view>

namespace eng {

namespace {

bool parseSide(std::string_view text, int& value)
{
    // Five digits make at most 99999, which fits an int, so the conversion below cannot overflow
    // and its result needs no check. Signs and spaces fail the digit test.
    if (text.empty() || text.size() > 5) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    if (v < 1 || v > DesktopOptions::kMaxWindowSide) return false;
    value = v;
    return true;
}

} // namespace

DesktopOptions DesktopOptions::parse(int argc, char** argv)
{
    DesktopOptions options;
    // Settings read before the error stay in the returned copy, so callers must look at `action`
    // first.
    const auto fail = [&options](std::string message) {
        options.action = Action::Fail;
        options.error = std::move(message);
        return options;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] != nullptr ? argv[i] : "";
        if (arg == "--help" || arg == "-h") {
            // Later arguments are not looked at: "--help --bogus" shows the help, while "--bogus
            // --help" fails.
            options.action = Action::Help;
            return options;
        }
        if (arg == "--version") {
            options.action = Action::Version;
            return options;
        }
        if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--window" || arg.starts_with("--window=")) {
            std::string size;
            if (arg == "--window") {
                if (i + 1 >= argc || argv[i + 1] == nullptr) return fail("--window needs a size such as 1280x720");
                // Advancing i takes the next argument as the value, even one that starts with
                // "--". When the option is repeated, the last size wins.
                size = argv[++i];
            } else {
                size = std::string(arg.substr(std::string_view("--window=").size()));
            }
            if (!parseWindowSize(size.c_str(), options.width, options.height)) {
                // The limit is written out in this text, so a change to kMaxWindowSide must be
                // made here too.
                return fail("bad window size '" + size + "' (expected WIDTHxHEIGHT, each 1 to 16384)");
            }
            options.sizeGiven = true;
        } else if (arg == "--frame-log" || arg.starts_with("--frame-log=")) {
            if (arg == "--frame-log") {
                if (i + 1 >= argc || argv[i + 1] == nullptr) return fail("--frame-log needs a file name");
                options.frameLog = argv[++i];
            } else {
                options.frameLog = std::string(arg.substr(std::string_view("--frame-log=").size()));
            }
            if (options.frameLog.empty()) return fail("--frame-log needs a file name");
        } else {
            return fail("unknown option '" + std::string(arg) + "' (see --help)");
        }
    }
    return options;
}

std::string DesktopOptions::usage(const char* programName, const std::vector<AppOption>& appOptions)
{
    std::string text = "Usage: ";
    text.append(programName).append(" [--window WIDTHxHEIGHT] [--fullscreen]");
    for (const AppOption& option : appOptions)
        text.append(" [").append(option.flag).append("]");
    text.append("\n"
                "  --window WxH   open a window of this size (default: as last time, else 1280x720)\n"
                "  --fullscreen   start in full screen (default: as last time; F11 or Alt+Enter toggles it)\n"
                "  --frame-log F  write each frame's start (seconds) and the game steps it ran to F\n");
    constexpr std::size_t kFlagWidth = 15; // the help of every option starts after it
    for (const AppOption& option : appOptions) {
        text.append("  ").append(option.flag);
        // Pads the flag to 15 characters: a 7-character flag gets 8 spaces, and one of 15 or more
        // gets a single space so that it never runs into its help.
        text.append(option.flag.size() < kFlagWidth ? kFlagWidth - option.flag.size() : 1, ' ');
        text.append(option.help).append("\n");
    }
    text.append("  --help         show this help\n"
                "  --version      show the version\n");
    return text;
}

bool parseWindowSize(const char* text, int& width, int& height)
{
    if (text == nullptr) return false;
    const std::string_view s(text);
    const std::size_t x = s.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    // The split is at the first x, so "1280x720x2" fails on the second side, "720x2". "1280x"
    // fails too, since its second side is empty.
    if (!parseSide(s.substr(0, x), w) || !parseSide(s.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

} // namespace eng
