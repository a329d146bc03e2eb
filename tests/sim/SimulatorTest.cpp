// The simulator: its arguments and input scripts, and whole runs of the
// program as a reviewer would start it.
#include "EventMonitor.h"
#include "InputScript.h"
#include "JsonLine.h"
#include "SimOptions.h"
#include "SimOutput.h"
#include "StepStats.h"
#include "TerminalText.h"

#include "replay/ReplayCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Drives the simulator from two sides: its parsers, text escaping, event printing and step
// statistics are called directly, while whole runs are started as a child process through
// runSimulator. A run comes back as a SimRun, with stdout split into lines and stderr kept as one
// text, and tests then search it with linesWith and numberAfter. Scripts, screenshots, stores and
// replays pass between test and child as files in a TempFolder, which must outlive each run that
// uses it. The exit code stays -1 unless the command is known to have exited normally, so a failed
// start matches none of the codes the tests expect.
struct SimRun {
    int exitCode = -1;
    std::vector<std::string> lines; // stdout
    std::string errors;             // stderr
};

// /proc/self/exe is the kernel's link to the running test binary, so the simulator is found beside
// it whatever the working directory is. Both programs must therefore be built into the same
// folder.
fs::path simulator() { return fs::read_symlink("/proc/self/exe").parent_path() / "astrorescue-sim"; }

// The command goes through a shell without quoting: spaces in arguments separate them, and a path
// containing a space would arrive as two. popen hands back only stdout, so stderr is sent to a
// file and read once the child has ended. If the program is not there, the exit code is the
// shell's own 127.
SimRun runSimulator(const std::string& arguments)
{
    static int counter = 0;
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for runs within one process.
    const fs::path err =
        fs::temp_directory_path() / ("astro-sim-err-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const std::string command = simulator().string() + " " + arguments + " 2>" + err.string();
    SimRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::string text;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // Output is read to its end before pclose; closing the pipe earlier could make the child fail
    // while still writing. The count from fread is used for the append, so zero bytes in the
    // output are kept.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        text.append(buffer.data(), n);
    // pclose waits for the command to end, so the stderr file is complete when it is read below.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    // getline drops the newline and still returns a last line that lacks one. No output at all
    // leaves the vector empty, so callers check that before using front() or back().
    for (std::string line; std::getline(lines, line);)
        run.lines.push_back(line);
    std::ifstream errFile(err);
    std::stringstream errText;
    errText << errFile.rdbuf();
    run.errors = errText.str();
    fs::remove(err);
    return run;
}

// Plain substring search, not JSON parsing: a needle that spans several fields depends on their
// order and on there being no spaces. Matches keep the output order, so front() is the earliest
// event.
std::vector<std::string> linesWith(const SimRun& run, const std::string& needle)
{
    std::vector<std::string> found;
    for (const std::string& line : run.lines) {
        if (line.find(needle) != std::string::npos) found.push_back(line);
    }
    return found;
}

class TempFolder {
  public:
    TempFolder()
    {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so it needs a
        // writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "astro-simtest-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : fs::temp_directory_path().string();
    }
    ~TempFolder() { fs::remove_all(path_); }
    [[nodiscard]] const fs::path& path() const { return path_; }
    // The stream is a temporary that is closed at the end of its statement, so the text is on disk
    // before the path is returned and a child can read it. Binary mode and std::string carry
    // control and zero bytes through unchanged.
    fs::path write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return path_ / name;
    }

  private:
    fs::path path_;
};

TEST(SimOptionsTest, ReadsEveryOption)
{
    SimOptions o;
    std::string error;
    ASSERT_TRUE(parseSimOptions({"run", "--area", "3", "--level", "4", "--seconds", "12.5", "--seed", "77", "--store",
                                 "/tmp/s", "--window", "960x640", "--input", "in.txt", "--screenshot", "1.5:a.png",
                                 "--screenshot", "3:b.png"},
                                o, error))
        << error;
    EXPECT_EQ(o.command, SimOptions::Command::Run);
    EXPECT_EQ(o.area, 3);
    EXPECT_EQ(o.level, 4);
    EXPECT_DOUBLE_EQ(o.seconds, 12.5);
    EXPECT_EQ(o.seed, 77u);
    EXPECT_EQ(o.storeFolder, "/tmp/s");
    EXPECT_EQ(o.windowWidth, 960);
    EXPECT_EQ(o.windowHeight, 640);
    EXPECT_EQ(o.inputFile, "in.txt");
    // A repeated --screenshot adds an entry instead of replacing the last one, in command-line
    // order. The value splits at the colon: "1.5:a.png" gives the time 1.5 and the file a.png.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(o.screenshots[0].seconds, 1.5);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
}

TEST(SimOptionsTest, RefusesBadArgumentsWithAReason)
{
    // The rows cover unknown commands and options, values out of range or not numeric, a missing
    // value, and combinations. --area and --level are refused when either comes alone, and a
    // screenshot is checked against the run length only after all arguments are read, so --seconds
    // may follow it.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"fly"},
        {"levels", "--area", "1"},
        {"run", "--area", "9", "--level", "1"},
        {"run", "--area", "1", "--level", "5"},
        {"run", "--area", "1"},
        {"run", "--level", "2"},
        {"run", "--area", "x", "--level", "1"},
        {"run", "--seconds", "-1"},
        {"run", "--seconds", "ten"},
        {"run", "--seed", "-3"},
        {"run", "--window", "100"},
        {"run", "--window", "0x0"},
        {"run", "--screenshot", "a.png"},
        {"run", "--screenshot", "2:"},
        {"run", "--seconds"},
        {"run", "--speed", "2"},
        // A screenshot the run would never take, whatever the order.
        {"run", "--seconds", "5", "--screenshot", "5.1:a.png"},
        {"run", "--seconds", "5", "--screenshot", "5.009:a.png"}, // the step after the last
        {"run", "--screenshot", "6:a.png", "--seconds", "5"},
        {"run", "--screenshot", "10.1:a.png"}, // past the default 10 s
        // A frame too large to hold for a screenshot.
        {"run", "--window", "4097x720", "--screenshot", "1:a.png"},
        {"run", "--window", "16384x16384", "--screenshot", "1:a.png"},
    };
    // Options and error text are fresh for each row, so a message left by one row cannot satisfy
    // the check for the next.
    for (const auto& args : bad) {
        SimOptions o;
        std::string error;
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_FALSE(parseSimOptions(args, o, error)) << joined;
        EXPECT_FALSE(error.empty()) << joined;
        // The reason must fit on one line, because the program's callers get exactly one line on
        // stderr for bad arguments, as the run tests below count.
        EXPECT_EQ(error.find('\n'), std::string::npos) << joined;
    }
    // A misspelt option is named as unknown, even as the last argument.
    SimOptions o;
    std::string error;
    EXPECT_FALSE(parseSimOptions({"run", "--bogus"}, o, error));
    EXPECT_EQ(error, "unknown option: --bogus");
}

TEST(SimOptionsTest, TakesScreenshotsUpToTheLastFrameAndLargeWindowsWithoutThem)
{
    // Screenshot times are rounded to the nearest 1/60 s step. A 5 s run ends at step 300: 5.008 s
    // is 300.48 steps and rounds to 300, which exists, while the refused 5.009 s is 300.54 and
    // rounds to 301.
    const std::vector<std::vector<std::string>> good = {
        {"run", "--seconds", "5", "--screenshot", "5:a.png", "--screenshot", "0:b.png"},
        // Within half a step of the end: the run's last frame.
        {"run", "--seconds", "5", "--screenshot", "5.008:a.png"},
        {"run", "--screenshot", "10:a.png"},
        {"run", "--window", "4096x4096", "--screenshot", "1:a.png"},
        {"run", "--window", "16384x16384"},
    };
    for (const auto& args : good) {
        SimOptions o;
        std::string error;
        EXPECT_TRUE(parseSimOptions(args, o, error)) << args.back() << ": " << error;
    }
    SimOptions o;
    std::string error;
    EXPECT_FALSE(parseSimOptions({"run", "--seconds", "2", "--screenshot", "2.5:a.png"}, o, error));
    EXPECT_EQ(error, "--screenshot at 2.5 s is past the end of the run (2 s)");
    // 5000x300 is 1.5 million pixels, far below the 16.8 million of 4096x4096, and is still
    // refused: the limit applies to the width itself and not to the pixel count. Without a
    // screenshot, 16384x16384 is accepted.
    EXPECT_FALSE(parseSimOptions({"run", "--window", "5000x300", "--screenshot", "1:a.png"}, o, error));
    EXPECT_EQ(error, "--window 5000x300 is too large for --screenshot (at most 4096x4096)");
}

// Key names are matched exactly, case included, so "Z" is a key and "z" is not. An unknown name
// costs only its own line: no action is added and one warning is left.
TEST(InputScriptTest, AcceptsKeysOnlyByTheNamesTheGameHearsThemUnder)
{
    const struct {
        const char* name;
        bool known;
    } cases[] = {
        {"Escape", true}, {"Return", true},  {"Space", true}, {"Left", true},   {"Z", true},     {"F11", true},
        {"z", false},     {"escape", false}, {"Esc", false},  {"Bogus", false}, {"\x01", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InputScript script = parseInputScript(std::string("1 key ") + c.name + " down\n");
        EXPECT_EQ(script.actions.size(), c.known ? 1u : 0u);
        ASSERT_EQ(script.warnings.size(), c.known ? 0u : 1u);
        if (!c.known) {
            EXPECT_NE(script.warnings[0].find("unknown key name"), std::string::npos) << script.warnings[0];
        }
    }
}

TEST(InputScriptTest, MapsControlsOntoTheirKeysAndSkipsWhatItCannotRead)
{
    const InputScript script = parseInputScript("# a comment\n"
                                                "2.5 thrust down\r\n"
                                                "1 left down\n"
                                                "\n"
                                                "3 tap 120 16\n"
                                                "4 key Escape up\n"
                                                "5 jump down\n"
                                                "6 fire sideways\n"
                                                "x fire down\n"
                                                "-1 fire down\n"
                                                "7 tap 1\n"
                                                "8 pause up extra\n"
                                                "9 pause up\n");
    // Actions are ordered by time, not by their place in the script: left at 1 s comes before
    // thrust at 2.5 s, which was written first. The thrust line also ends in a carriage return,
    // which must not become part of "down".
    ASSERT_EQ(script.actions.size(), 5u);
    EXPECT_EQ(script.actions[0].key, "Left");
    EXPECT_DOUBLE_EQ(script.actions[0].seconds, 1);
    EXPECT_EQ(script.actions[1].key, "X");
    EXPECT_EQ(script.actions[1].kind, InputAction::Kind::KeyDown);
    EXPECT_EQ(script.actions[2].kind, InputAction::Kind::Tap);
    EXPECT_FLOAT_EQ(script.actions[2].x, 120);
    EXPECT_FLOAT_EQ(script.actions[2].y, 16);
    EXPECT_EQ(script.actions[3].key, "Escape");
    EXPECT_EQ(script.actions[3].kind, InputAction::Kind::KeyUp);
    EXPECT_EQ(script.actions[4].key, "P");
    // One warning for each bad line: unknown control, unknown direction, time that is no number,
    // negative time, tap with one coordinate, and a surplus word. The comment and the blank line
    // are skipped without a warning.
    EXPECT_EQ(script.warnings.size(), 6u);
    EXPECT_EQ(keyForControl("fire"), "Z");
    EXPECT_EQ(keyForControl("right"), "Right");
    EXPECT_EQ(keyForControl("jump"), "");
    // The length is given because the text starts with a zero byte; built from the bare literal,
    // the string would end there and the parser would see nothing.
    EXPECT_TRUE(parseInputScript(std::string("\0\xff\xfe garbage\n\x01", 14)).actions.empty());
}

TEST(TerminalTextTest, KeepsPrintableAsciiAndSpellsOutEveryOtherByte)
{
    struct Case {
        // std::string and not const char*, since one case holds a zero byte that would cut a C
        // string short.
        std::string raw;
        std::string shown;
    };
    // Bytes from 0x20 to 0x7e stay as they are, apart from the backslash; the rest become \x and
    // two lower-case hex digits, tab included. The literal before "6n" is split because a hex
    // escape takes in every hex digit that follows, so \x9b6 would be read as one number.
    const Case cases[] = {
        {"3 fire down", "3 fire down"},
        {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
        {std::string("a\0b\rc\td\x7f", 8), "a\\x00b\\x0dc\\x09d\\x7f"},
        // A C1 control in UTF-8 and a stray high byte: no byte of another
        // encoding reaches the terminal as it is.
        {"\xc2\x9b"
         "6n \xff",
         "\\xc2\\x9b6n \\xff"},
        // The backslash is doubled so an escaped line cannot pass for another.
        {"\\x41", "\\\\x41"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(escapeForTerminal(c.raw), c.shown) << c.shown;
}

TEST(InputScriptTest, WarningsQuoteTheLineEscaped)
{
    const InputScript script = parseInputScript("1 fire down\n\x1b[31m2 jump\x07 down\r\n");
    ASSERT_EQ(script.warnings.size(), 1u);
    // Numbering starts at 1 and counts accepted lines too, so the bad line is number 2. The
    // carriage return at its end belongs to the line ending and is dropped, not shown as \x0d.
    EXPECT_EQ(script.warnings[0], "line 2 ignored: \\x1b[31m2 jump\\x07 down");
}

TEST(EventMonitorTest, PrintsSoundsAndMusicAsTheAudioBackendReportsThem)
{
    std::ostringstream out;
    EventMonitor monitor(out);
    // The printed time follows from the frame number: 90 frames at 60 per second give "t":1.5.
    monitor.setFrame(90);
    monitor.onAudio({eng::AudioEvent::Kind::PlayEffect, "sfx_explosion_1.wav", 3, false, 0}, 1);
    monitor.onAudio({eng::AudioEvent::Kind::PlayMusic, "bgm_area2.mp4", 0, true, 0}, 0.5f);
    // A preload plays nothing and must print nothing, so the expected text below ends with the
    // music line.
    monitor.onAudio({eng::AudioEvent::Kind::PreloadEffect, "sfx_1up.wav", 0, false, 0}, 1);
    EXPECT_EQ(out.str(), "{\"t\":1.5,\"frame\":90,\"event\":\"sound\",\"key\":\"SFX_EXPLOSION_1\","
                         "\"file\":\"sfx_explosion_1.wav\"}\n"
                         "{\"t\":1.5,\"frame\":90,\"event\":\"music\",\"file\":\"bgm_area2.mp4\",\"loop\":true,"
                         "\"volume\":0.5}\n");
}

TEST(SimulatorRunTest, LevelsPrintsTheCatalogueAsJson)
{
    const SimRun run = runSimulator("levels");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(linesWith(run, "\"background\":").size(), 32u);
    // One line for each of the 32 levels plus the two bracket lines. With "[" at index 0, level n
    // of the list is at index n, which makes lines[32] the last level; the check also guards the
    // indexing below.
    ASSERT_GE(run.lines.size(), 34u);
    EXPECT_EQ(run.lines.front(), "[");
    EXPECT_EQ(run.lines.back(), "]");
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The same form is used for the other prefix checks in these tests.
    EXPECT_EQ(run.lines[1].rfind("{\"area\":1,\"level\":1,\"background\":\"Moon-1.png\","
                                 "\"entries\":[[3,4,50,3],[2,4,50,2],[2,4,40,0],",
                                 0),
              0u)
        << run.lines[1];
    EXPECT_NE(run.lines[32].find("[30,2,90,2]]}"), std::string::npos) << run.lines[32];
}

TEST(SimulatorRunTest, BadArgumentsGiveOneLineAndExitCodeTwo)
{
    // Some of these fail while the arguments are read; the missing input file shows only when it
    // is opened. Both kinds must end the same way for the caller.
    for (const char* args :
         {"", "run --area 0 --level 1", "run --input /no/such/file", "bogus",
          "run --seconds 1 --screenshot 2:never.png", "run --window 16384x16384 --screenshot 1:huge.png"}) {
        const SimRun run = runSimulator(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << args << ": " << run.errors;
    }
}

TEST(SimulatorRunTest, RunsALevelAndReportsWhatHappens)
{
    TempFolder folder;
    // Fire is held from frame 300 to 312, well after the ship appears at frame 180, so there is a
    // ship to take the key. The screenshot at 6 s and the end at 8 s, frame 480, leave time for
    // the shot to show up in the events.
    const fs::path input = folder.write("input.txt", "5 fire down\n5.2 fire up\n");
    const fs::path shot = folder.path() / "shot.png";
    const SimRun run = runSimulator("run --area 1 --level 1 --seconds 8 --input " + input.string() +
                                    " --screenshot 6:" + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_FALSE(run.lines.empty());
    for (const std::string& line : run.lines) {
        EXPECT_EQ(line.front(), '{') << line;
        EXPECT_EQ(line.back(), '}') << line;
    }
    EXPECT_FALSE(linesWith(run, "\"event\":\"scene\",\"scene\":400").empty());
    EXPECT_FALSE(linesWith(run, "\"event\":\"spawn\",\"class\":\"Shuttle\",\"tag\":0").empty());
    // The ship's first appearance, 3.0 s in.
    const auto spawning = linesWith(run, "\"state\":\"kStateSpawning\"");
    ASSERT_FALSE(spawning.empty());
    EXPECT_EQ(spawning.front().rfind("{\"t\":3,\"frame\":180,", 0), 0u) << spawning.front();
    // The fire key went through the controls to the ship: a shot appeared.
    EXPECT_FALSE(linesWith(run, "\"class\":\"ShuttleWeapon\",\"tag\":30000").empty());
    EXPECT_FALSE(linesWith(run, "\"event\":\"sound\",\"key\":\"SFX_SHUTTLE_WEAPON_1\"").empty());
    const std::string& last = run.lines.back();
    EXPECT_EQ(last.rfind("{\"event\":\"summary\",\"frames\":480,", 0), 0u) << last;
    EXPECT_NE(last.find("\"area\":1,\"level\":1"), std::string::npos) << last;
    EXPECT_NE(last.find("\"scene\":\"kGameScene\""), std::string::npos) << last;
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    // A PNG file begins with one non-letter byte followed by "PNG", hence the offset of 1. The
    // buffer starts zeroed, so an empty or cut-off file compares unequal.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// The pause key through the simulator's input path: a tap opens the menu, the
// next tap closes it for good (the pause sound once each way), whether the
// key is tapped within one frame or held a while.
TEST(SimulatorRunTest, APauseKeyTapOpensAndTheNextClosesTheMenu)
{
    struct Case {
        const char* what;
        const char* input;
    };
    // Equal times put press and release into the same frame, where code looking only at the key's
    // state at the end of the frame would see no press at all. The held case has them 18 frames
    // apart.
    const Case cases[] = {
        {"Escape tapped within a frame",
         "5.0 key Escape down\n5.0 key Escape up\n7.0 key Escape down\n7.0 key Escape up\n"},
        {"P tapped within a frame", "5.0 key P down\n5.0 key P up\n7.0 key P down\n7.0 key P up\n"},
        {"Escape held", "5.0 key Escape down\n5.3 key Escape up\n7.0 key Escape down\n7.3 key Escape up\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path input = folder.write("input.txt", c.input);
        const SimRun run = runSimulator("run --area 1 --level 1 --seconds 9 --input " + input.string());
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const auto pauses = linesWith(run, "\"event\":\"sound\",\"key\":\"SFX_PAUSE\"");
        // One sound for opening and one for closing. A third would mean that a single press or its
        // release had switched the menu again.
        ASSERT_EQ(pauses.size(), 2u);
        // The margin of 0.4 s accepts 6.6 to 7.4 s, which takes in both the press at 7.0 and the
        // release at 7.3 of the held case. A line without a time gives -1 and fails.
        EXPECT_NEAR(numberAfter(pauses[1], "t"), 7.0, 0.4) << pauses[1];
    }
}

// Failures once reported as success: an unusable store ran and saved
// nothing, an unwritable screenshot only printed a line.
TEST(SimulatorRunTest, AnUnusableStoreFolderStopsTheRunBeforeItStarts)
{
    TempFolder folder;
    const fs::path file = folder.write("plain-file", "x");
    fs::create_directory(folder.path() / "locked");
    fs::permissions(folder.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // Neither path can be a folder: one lies beneath a regular file and the other is that file.
    // The locked folder exists but lacks write permission.
    std::vector<fs::path> unusable = {file / "store", file};
    // Root writes into a read-only folder anyway.
    if (::geteuid() != 0) unusable.push_back(folder.path() / "locked");
    for (const fs::path& store : unusable) {
        SCOPED_TRACE(store.string());
        const SimRun run = runSimulator("run --area 1 --level 1 --seconds 1 --store " + store.string());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_NE(run.errors.find("store folder"), std::string::npos) << run.errors;
        // Events go to stdout, so an empty one shows the store was checked before the first event
        // was printed.
        EXPECT_TRUE(run.lines.empty()) << "the run started";
    }
    // Deleting what a folder contains needs write permission on it, so that is given back before
    // TempFolder clears up.
    fs::permissions(folder.path() / "locked", fs::perms::owner_all);
    // A folder that does not exist yet is made.
    const fs::path fresh = folder.path() / "new" / "store";
    const SimRun run = runSimulator("run --area 1 --level 1 --seconds 1 --store " + fresh.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::is_directory(fresh));
}

TEST(SimulatorRunTest, AScreenshotThatCannotBeWrittenFailsTheFinishedRun)
{
    TempFolder folder;
    const fs::path file = folder.write("plain-file", "x");
    const fs::path good = folder.path() / "good.png";
    // The first picture's path runs through a regular file and cannot be opened; the second, half
    // a second later, is writable. The order matters: it shows that the failure does not stop
    // later screenshots.
    const SimRun run = runSimulator("run --area 1 --level 1 --seconds 2 --screenshot 0.5:" + (file / "x.png").string() +
                                    " --screenshot 1:" + good.string());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("cannot write screenshot"), std::string::npos) << run.errors;
    // The run went on to its end and took the other screenshot.
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back().rfind("{\"event\":\"summary\",\"frames\":120,", 0), 0u) << run.lines.back();
    EXPECT_TRUE(fs::exists(good));
}

TEST(SimulatorRunTest, TheSameSeedGivesTheSameRun)
{
    const SimRun first = runSimulator("run --area 1 --level 2 --seconds 12 --seed 5");
    const SimRun second = runSimulator("run --area 1 --level 2 --seconds 12 --seed 5");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    // Only the four time values are masked, so all other text must match exactly, from event order
    // to the remaining summary fields.
    EXPECT_EQ(withoutStepTimes(first.lines), withoutStepTimes(second.lines));
    // The summary names the step figures; objects are in play in a level.
    const std::string& summary = first.lines.back();
    EXPECT_NE(summary.find(R"(,"step_max_us":)"), std::string::npos) << summary;
    EXPECT_GT(numberAfter(summary, "step_max_us"), 0) << summary;
    // numberAfter returns -1 for a missing key, so this also checks that the figure is present,
    // while a percentile of 0 is allowed.
    EXPECT_GE(numberAfter(summary, "step_p99_us"), 0) << summary;
    EXPECT_LE(numberAfter(summary, "step_p99_us"), numberAfter(summary, "step_max_us")) << summary;
    EXPECT_GT(numberAfter(summary, "step_wall_max_us"), 0) << summary;
    EXPECT_LE(numberAfter(summary, "step_wall_p99_us"), numberAfter(summary, "step_wall_max_us")) << summary;
    EXPECT_GT(numberAfter(summary, "objects_peak"), 0) << summary;
}

TEST(StepStatsTest, SummaryFiguresAreTheLongestStepTheNearestRankPercentileAndThePeak)
{
    struct Case {
        const char* name;
        std::vector<double> steps;
        const char* expected;
    };
    // Counts down from n to 1, so the longest step comes first and the percentile is right only if
    // the order of recording does not matter.
    const auto upTo = [](int n) {
        std::vector<double> v;
        for (int i = n; i >= 1; --i)
            v.push_back(i);
        return v;
    };
    const auto withSlow = [](std::vector<double> v, int n, double slow) {
        v.insert(v.end(), std::size_t(n), slow);
        return v;
    };
    // The nearest rank is 99% of the count, rounded up: rank 99 of 100, 198 of 200, and 1 of 1. In
    // "slow steps" the single 5000 has rank 100 and stays out; in "mostly slow" ranks 51 to 100
    // are slow, so rank 99 is too. Figures are printed to one decimal: 12.34 as 12.3 and 3000.06
    // as 3000.1.
    const Case cases[] = {
        {"no steps", {}, R"("step_max_us":0,"step_p99_us":0,"objects_peak":0)"},
        {"one step", {12.34}, R"("step_max_us":12.3,"step_p99_us":12.3,"objects_peak":1)"},
        // Of 100 steps the 99th smallest; of 200 the 198th; one slow step in 1000 stays out.
        {"100 steps", upTo(100), R"("step_max_us":100,"step_p99_us":99,"objects_peak":100)"},
        {"200 steps", upTo(200), R"("step_max_us":200,"step_p99_us":198,"objects_peak":200)"},
        // Steps of several milliseconds count as exactly as short ones.
        {"slow steps", withSlow(upTo(99), 1, 5000), R"("step_max_us":5000,"step_p99_us":99,"objects_peak":100)"},
        {"mostly slow", withSlow(std::vector<double>(50, 1.0), 50, 3000.06),
         R"("step_max_us":3000.1,"step_p99_us":3000.1,"objects_peak":100)"},
    };
    for (const Case& c : cases) {
        StepStats stats;
        // The object counts visit 1 to n once each in mixed order, because 7 shares no factor with
        // 100 or 200. With 100 steps the peak of 100 falls at i = 57 (399 % 100 + 1), so keeping
        // just the last count would fail. With no steps the loop body, and its division by zero,
        // is never reached.
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            stats.record(c.steps[i], (i * 7) % c.steps.size() + 1);
        JsonLine line;
        stats.addTo(line);
        EXPECT_NE(line.str().find(c.expected), std::string::npos) << c.name << ": " << line.str();
    }
    StepStats spike;
    // Rank 990 of 1000 falls among the 999 steps of 10, so the one step of 900 shows up in the
    // maximum alone.
    for (int i = 0; i < 1000; ++i)
        spike.record(i == 500 ? 900 : 10, 3);
    EXPECT_DOUBLE_EQ(spike.percentile99(), 10);
    EXPECT_DOUBLE_EQ(spike.maxMicroseconds(), 900);
}

TEST(SimulatorRunTest, AnUnreadableInputScriptIsSkippedLineByLine)
{
    TempFolder folder;
    // The literal is split after \x7f because E is a hex digit and would be taken into the escape.
    // The explicit length carries the text past its zero bytes to the valid thrust line.
    const fs::path input = folder.write("garbage.txt", std::string("\x7f"
                                                                   "ELF\0\0\x01\xff\n3 thrust down\nnonsense\n",
                                                                   30));
    const SimRun run = runSimulator("run --area 1 --level 1 --seconds 1 --input " + input.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("ignored"), std::string::npos);
    // Bad lines cost only themselves, but an input that cannot be read as a file at all refuses
    // the run with exit code 2.
    const SimRun folderAsInput = runSimulator("run --area 1 --level 1 --seconds 1 --input " + folder.path().string());
    EXPECT_EQ(folderAsInput.exitCode, 2);
}

TEST(SimulatorRunTest, NoControlCharacterOfAnInputScriptReachesTheTerminal)
{
    TempFolder folder;
    // The carriage return and backspaces sit inside the line, where they could overwrite earlier
    // text on a terminal. Only the newline ends the line, so all of it is quoted in one warning.
    const fs::path input = folder.write("hostile.txt", "\x1b]0;title\x07\x1b[2J\rcover\x08\x08\n1 fire down\n");
    const SimRun run = runSimulator("run --area 1 --level 1 --seconds 1 --input " + input.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("line 1 ignored: \\x1b]0;title\\x07\\x1b[2J\\x0dcover\\x08\\x08"), std::string::npos)
        << run.errors;
    for (const char c : run.errors) {
        // Where char is signed, bytes from 0x80 up are negative; the cast lets them be compared
        // and reported as 128 to 255.
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(c == '\n' || (byte >= 0x20 && byte < 0x7f)) << "byte " << int(byte);
    }
}

} // namespace

namespace {

// A run recorded with --record verifies (exit 0), plays back with --replay
// to the same events, and a replay changed or damaged gives exit 1 or 2.
TEST(SimulatorReplayTest, RecordVerifyAndPlayBack)
{
    TempFolder folder;
    const fs::path input =
        folder.write("input.txt", "0.5 fire down\n1 thrust down\n2 thrust up\n3 left down\n4 left up\n");
    const fs::path replay = folder.path() / "run.replay";
    const SimRun recorded = runSimulator("run --area 1 --level 2 --seconds 6 --seed 3 --input " + input.string() +
                                         " --record " + replay.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;

    const SimRun verified = runSimulator("verify " + replay.string());
    EXPECT_EQ(verified.exitCode, 0) << verified.errors;
    ASSERT_EQ(verified.lines.size(), 1u);
    EXPECT_EQ(verified.lines[0].rfind("{\"status\":\"verified\",\"kind\":\"game\"", 0), 0u) << verified.lines[0];
    // 6 s at 60 steps per second.
    EXPECT_EQ(numberAfter(verified.lines[0], "steps"), 360);

    const SimRun played = runSimulator("run --replay " + replay.string());
    EXPECT_EQ(played.exitCode, 0) << played.errors;
    // Playback is given only the replay file, so level, seed and key presses must all come from it
    // for the output to match.
    EXPECT_EQ(withoutStepTimes(played.lines), withoutStepTimes(recorded.lines));

    // The score claimed one point higher: diverged, at the run's last step.
    Replay read;
    std::string error;
    ASSERT_TRUE(replaycodec::readFile(replay.string(), read, error)) << error;
    // The changed replay is written back through the codec and stays readable, so verify gets as
    // far as comparing the result. That is what separates exit code 1, diverged, from 2,
    // unreadable.
    read.end.score += 1;
    const fs::path forged = folder.path() / "forged.replay";
    ASSERT_TRUE(replaycodec::writeFile(forged.string(), read));
    const SimRun diverged = runSimulator("verify " + forged.string());
    EXPECT_EQ(diverged.exitCode, 1);
    ASSERT_EQ(diverged.lines.size(), 1u);
    // The final score can be compared only once the whole run has been played, so the divergence
    // is reported at step 360 and not earlier.
    EXPECT_EQ(numberAfter(diverged.lines[0], "divergedAtStep"), 360);
    EXPECT_NE(runSimulator("run --replay " + forged.string()).exitCode, 0);

    // Five bytes that end before a full replay could follow; this and a file that does not exist
    // are treated alike, with code 2 from both verify and run.
    const fs::path damaged = folder.write("damaged.replay", "ARRP\x01");
    for (const fs::path& file : {damaged, folder.path() / "missing.replay"}) {
        const SimRun unreadable = runSimulator("verify " + file.string());
        EXPECT_EQ(unreadable.exitCode, 2);
        EXPECT_EQ(std::count(unreadable.errors.begin(), unreadable.errors.end(), '\n'), 1) << unreadable.errors;
        EXPECT_EQ(runSimulator("run --replay " + file.string()).exitCode, 2);
    }
}

TEST(SimulatorReplayTest, ReplayCommandsRefuseBadArgumentsWithOneLine)
{
    // verify takes exactly one file and no option, fingerprint takes no argument, and --record
    // needs a file name. A replay brings its own level and input, so --replay cannot be combined
    // with options that choose them.
    for (const char* args : {"verify", "verify a b", "verify --json", "fingerprint now",
                             "run --replay x --area 1 --level 1", "run --replay x --autopilot", "run --record"}) {
        const SimRun run = runSimulator(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << args << ": " << run.errors;
    }
}

} // namespace
