/*
 * Checks the desktop start-up around the engine: parsing window sizes and options, the help text,
 * and the messages for a missing display or missing data. The helper run() calls runDesktop as a
 * command line would, with captured output and an application that records whether it was
 * launched. None of the runs here may get that far: each has to stop with an exit status and, when
 * it fails, one line on stderr. The parser and the message and usage builders are also called
 * directly.
 */
#include "platform/DesktopPlatform.h"
#include "platform/AssetSearchPaths.h"
#include "platform/DesktopOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(ParseWindowSizeTest, AcceptsOnlyWidthByHeightInRange)
{
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    };
    // Each side must be 1 to 16384, in plain digits around a single x. Leading zeros are allowed,
    // so "0800x0600" is 800 by 600, while signs, spaces and a third number are refused. The case
    // with 99999999999 does not fit an int and must fail rather than wrap round.
    const Case cases[] = {
        {"1280x720", true, 1280, 720},
        {"1X1", true, 1, 1},
        {"16384x16384", true, 16384, 16384},
        {"0800x0600", true, 800, 600},
        {"16385x100", false, 0, 0},
        {"0x720", false, 0, 0},
        {"1280x", false, 0, 0},
        {"x720", false, 0, 0},
        {"1280", false, 0, 0},
        {"-1280x720", false, 0, 0},
        {"+1280x720", false, 0, 0},
        {"1280 x 720", false, 0, 0},
        {"1280x720x3", false, 0, 0},
        {"99999999999x1", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // No valid size is negative, so -7 still being there shows that a failed parse wrote
        // nothing.
        int w = -7, h = -7;
        EXPECT_EQ(eng::parseWindowSize(c.text, w, h), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(w, c.ok ? c.width : -7) << c.text; // untouched on failure
        EXPECT_EQ(h, c.ok ? c.height : -7) << c.text;
    }
    int w = 0, h = 0;
    EXPECT_FALSE(eng::parseWindowSize(nullptr, w, h));
}

class NeverLaunched : public eng::Application {
  public:
    bool applicationDidFinishLaunching() override
    {
        launched = true;
        // Even if a run did get here, false reports a failed launch, and the flag tells the test.
        return false;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    bool launched = false;
};

struct RunResult {
    int status;
    std::string out, err;
    bool launched;
};

// The test program's own asset folder holds the sheets, so the default
// identity passes the data check and reaches the display.
RunResult run(std::vector<std::string> args, const std::string& requiredFile = "sprites_en.plist")
{
    args.insert(args.begin(), "game");
    // These pointers lead into the strings of args, so args must not change from here until
    // runDesktop returns.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // By the C convention argv ends with a null pointer that argc does not count; the count passed
    // below is therefore args.size().
    argv.push_back(nullptr);
    NeverLaunched app;
    // GoogleTest allows one capture per stream at a time, so both are fetched before returning;
    // otherwise the next run() could not start its own.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const eng::AppIdentity identity{"game", "1.2.3", "Game", "icon_64.png", requiredFile};
    const int status = eng::runDesktop(app, int(args.size()), argv.data(), identity);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    return {status, out, err, app.launched};
}

// Counts line ends, so a result of 1 also demands that the message finishes with a newline.
std::size_t lineCount(const std::string& s)
{
    std::size_t n = 0;
    for (const char c : s)
        n += c == '\n';
    return n;
}

TEST(RunDesktopTest, OptionsThatDoNotRunAnswerAtOnce)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* expectedText; // in stdout for 0, stderr otherwise
    };
    // Status 0 is an answer the user asked for, 2 a mistake on the command line. A value may
    // follow as its own argument or after an equals sign. A size of "0x5" has the right form but a
    // width of 0, so it is refused like "wide".
    const Case cases[] = {
        {{"--help"}, 0, "--window WxH"},
        {{"--window", "800x600", "--help"}, 0, "Usage: game"},
        {{"--version"}, 0, "game 1.2.3"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"level3"}, 2, "unknown option 'level3'"},
        {{"--window"}, 2, "--window needs a size"},
        {{"--window", "wide"}, 2, "bad window size 'wide'"},
        {{"--window=0x5"}, 2, "bad window size '0x5'"},
        {{"--frame-log"}, 2, "--frame-log needs a file name"},
        {{"--frame-log="}, 2, "--frame-log needs a file name"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.front();
        EXPECT_FALSE(r.launched);
        const std::string& text = c.status == 0 ? r.out : r.err;
        EXPECT_NE(text.find(c.expectedText), std::string::npos) << text;
        if (c.status != 0) {
            EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        }
    }
}

// The message names the display that was asked for, never an unrelated
// SDL error such as the gamepads' udev.
TEST(MissingDisplayReasonTest, NamesTheDisplayThatWasAskedFor)
{
    struct Case {
        const char* driver;
        const char* display;
        const char* wayland;
        std::string expected;
    };
    const std::string udev = "Failed loading udev_device_get_action";
    // An empty variable counts as unset. A named driver takes precedence over both displays, and
    // only then is the SDL error added, in brackets.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"", "", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {nullptr, ":55", nullptr, "cannot open the X display ':55' (DISPLAY)"},
        {nullptr, ":55", "wayland-1", "cannot open the X display ':55' (DISPLAY) nor the Wayland display 'wayland-1'"},
        {nullptr, nullptr, "wayland-1", "cannot open the Wayland display 'wayland-1' (WAYLAND_DISPLAY)"},
        {"dummy", ":0", nullptr, "the video driver 'dummy' (SDL_VIDEODRIVER) shows no screen (" + udev + ")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::missingDisplayReason(c.driver, c.display, c.wayland, udev), c.expected);
    // With no SDL error to quote, the brackets are left out as well.
    EXPECT_EQ(eng::missingDisplayReason("x11", nullptr, nullptr, ""),
              "the video driver 'x11' (SDL_VIDEODRIVER) shows no screen");
}

// The program's own options are listed beside the platform's, aligned.
TEST(DesktopUsageTest, ListsTheProgramsOwnOptions)
{
    const std::string text = eng::DesktopOptions::usage("game", {{"--autopilot", "let it play"}});
    // Finding the text at position 0 means that the usage starts with it.
    EXPECT_EQ(text.rfind("Usage: game [--window WIDTHxHEIGHT] [--fullscreen] [--autopilot]\n", 0), 0u) << text;
    // The descriptions line up: "--autopilot" has 11 letters and 4 spaces, "--help" has 6 and 9,
    // both 15 in all.
    EXPECT_NE(text.find("\n  --autopilot    let it play\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  --help         show this help\n"), std::string::npos) << text;
}

TEST(RunDesktopTest, WithoutADisplayItSaysSoOnOneLineAndFails)
{
    // ctest runs with the dummy video driver; force it for direct runs too.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The required file is the default one, which the test's asset folder holds, so the run passes
    // the data check and fails at the display.
    const RunResult r = run({"--window", "640x360", "--fullscreen"});
    EXPECT_NE(r.status, 0);
    EXPECT_FALSE(r.launched);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
}

TEST(RunDesktopTest, WithoutItsDataItNamesTheFoldersSearchedOnOneLineAndFails)
{
    // No display either: the data check must come first, before any window.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Only the required file differs from the run above, so the failure has to come from the data
    // check.
    const RunResult r = run({"--window", "640x360"}, "no-such-sheet.plist");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.launched);
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("game: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("no-such-sheet.plist"), std::string::npos) << r.err;
    // Built from the same program name as the identity in run(), so the list matches the folders
    // that the run searched.
    for (const std::string& folder : eng::assetSearchPaths({.programName = "game"}))
        EXPECT_NE(r.err.find(folder), std::string::npos) << folder << " missing from: " << r.err;
    EXPECT_EQ(r.err.find("no display"), std::string::npos) << r.err;
}

} // namespace
