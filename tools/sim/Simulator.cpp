/*
 * Turns the command line into one of the simulator's commands and gives back the process exit
 * code. The records and server commands are picked out first and get the raw arguments; the rest
 * goes through parseSimOptions to a switch. A game run first checks its replay, input script and
 * store folder, and a failed check returns 2 before a SimSession exists. One loop then steps the
 * session, after which the summary, the replay's outcome and the recording are dealt with in that
 * order. Results go to standard output, complaints to standard error.
 */
#include "Simulator.h"

#include "AutopilotReport.h"
#include "InputScript.h"
#include "JsonLine.h"
#include "RecordsCommand.h"
#include "SimOptions.h"
#include "SimSession.h"

#include "ReplayCommands.h"
#include "ServerCommands.h"
#include "app/GameIdentity.h"
#include "data/FileUtils.h"
#include "data/UserStore.h"
#include "levels/LevelCatalogue.h"
#include "platform/AssetSearchPaths.h"
#include "replay/ReplayCodec.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace {

// Gives an array of [type, position, offset, delay] arrays. They hold numbers only, so nothing
// needs escaping; a level without entries gives "[]".
std::string entriesJson(const LevelDefinition& definition)
{
    std::string json = "[";
    for (const LevelEntry& e : LevelCatalogue::entries(definition)) {
        // The opening bracket alone makes the size 1, so a larger size means that an entry has
        // already been written.
        if (json.size() > 1) json += ',';
        json += '[';
        json += std::to_string(e.type);
        json += ',';
        json += std::to_string(e.position);
        json += ',';
        json += std::to_string(e.offset);
        json += ',';
        json += std::to_string(e.delay);
        json += ']';
    }
    return json + "]";
}

int printLevels()
{
    // The catalogue is a data file: find it where a run would.
    eng::FileUtils::instance().setSearchPaths(eng::assetSearchPaths(gameIdentity()));
    std::cout << "[\n";
    const auto levels = LevelCatalogue::definitions();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDefinition& d = levels[i];
        JsonLine line;
        line.add("area", d.area)
            .add("level", d.level)
            .add("background", d.background)
            .addRaw("entries", entriesJson(d));
        // JSON allows no comma after the last element: of three levels, i = 0 and i = 1 end in one
        // and i = 2 does not.
        std::cout << line.str() << (i + 1 < levels.size() ? ",\n" : "\n");
    }
    std::cout << "]\n";
    return 0;
}

// True when `folder` exists (or can be made) and a file can be written in
// it; otherwise `why` says what failed. The game saves nothing and reports
// nothing when its store folder is unusable, so the run must not start.
bool storeFolderUsable(const std::string& folder, std::string& why)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error code is not looked at here, because the directory test below decides: a folder
    // that already exists passes, and a plain file of that name fails.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        why = "not a folder that can be created";
        return false;
    }
    // Creating a file is the real test of write access. mkstemp replaces the X's in place with a
    // name not yet in use, so no file of the user's is touched and `probe` then holds the path to
    // remove.
    std::string probe = (fs::path(folder) / ".astrorescue-sim-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        why = "cannot write in it";
        return false;
    }
    ::close(fd);
    fs::remove(probe, ec);
    return true;
}

// A store folder that is removed again when the run ends, unless the user
// named one.
class StoreFolder {
  public:
    // When no temporary folder can be made, path_ stays empty; runGame tests for that before it
    // starts a session.
    explicit StoreFolder(const std::string& requested)
    {
        if (!requested.empty()) {
            path_ = requested;
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "astrorescue-sim-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            owned_ = true;
        }
    }
    ~StoreFolder()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor, which would end the program.
        std::error_code ignored;
        if (owned_) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would also own the folder and remove it while the other object still pointed at it.
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }
    // A folder the run made for itself is gone afterwards: its store need
    // not wait for the disk. A folder the user named is kept with care.
    [[nodiscard]] eng::UserStore::Durability durability() const
    {
        return owned_ ? eng::UserStore::Durability::Scratch : eng::UserStore::Durability::Durable;
    }

  private:
    std::string path_;
    bool owned_ = false;
};

bool readReplay(const std::string& file, std::optional<Replay>& replay)
{
    // Read into a local first, so that `replay` stays empty when the file is refused.
    Replay read;
    std::string error;
    if (!replaycodec::readFile(file, read, error)) {
        std::cerr << "astrorescue-sim: replay " << file << ": " << error << "\n";
        return false;
    }
    replay = std::move(read);
    return true;
}

int runGame(const SimOptions& given)
{
    std::optional<Replay> replay;
    if (!given.replayFile.empty() && !readReplay(given.replayFile, replay)) return 2;
    // A replay plays on the window it was recorded on: the play field and
    // its scale follow from it.
    SimOptions options = given;
    if (replay) {
        options.windowWidth = replay->segments.front().start.windowWidth;
        options.windowHeight = replay->segments.front().start.windowHeight;
        std::string error;
        // The screenshot times are checked against the replay's own length, known only once it is
        // read: 1800 steps at 60 a second make 30 s.
        if (!screenshotsFit(options, double(replay->totalSteps()) / SimSession::kStepsPerSecond, error)) {
            std::cerr << "astrorescue-sim: " << error << "\n";
            return 2;
        }
    }
    InputScript script;
    if (!options.inputFile.empty()) {
        std::error_code ec;
        std::ifstream file;
        // Opening a directory as a stream can succeed on some systems and read as empty, so a
        // folder would pass for an empty script without this test.
        if (std::filesystem::is_regular_file(options.inputFile, ec)) file.open(options.inputFile, std::ios::binary);
        if (!file.is_open()) {
            std::cerr << "astrorescue-sim: cannot read input file " << options.inputFile << "\n";
            return 2;
        }
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        script = parseInputScript(text);
        // Warnings are only printed; the run goes on with the actions that were parsed.
        for (const std::string& warning : script.warnings) {
            std::cerr << "astrorescue-sim: " << options.inputFile << ": " << warning << "\n";
        }
    }
    std::string why;
    if (!options.storeFolder.empty() && !storeFolderUsable(options.storeFolder, why)) {
        std::cerr << "astrorescue-sim: cannot use store folder " << options.storeFolder << ": " << why << "\n";
        return 2;
    }
    // Declared before the session and therefore destroyed after it, so the folder is not removed
    // while the session still exists.
    StoreFolder store(options.storeFolder);
    if (store.path().empty()) {
        std::cerr << "astrorescue-sim: cannot create a temporary store folder\n";
        return 2;
    }

    SimSession session(options, std::move(script.actions), store.path(), std::cout, store.durability(),
                       std::move(replay));
    // A replay runs to its own end (one step more when it ends inside one).
    ReplayPlayer* player = session.player();
    const std::uint64_t total = player != nullptr ? player->totalSteps() + 1 : SimSession::frameAt(options.seconds);
    // A screenshot that cannot be written does not stop the run, but the
    // run then fails.
    bool screenshotsWritten = true;
    for (;;) {
        // Screenshots come before the end test below, so one due on the very last frame is still
        // taken. Several may share a frame.
        for (const ScreenshotRequest& shot : options.screenshots) {
            if (SimSession::frameAt(shot.seconds) != session.frame()) continue;
            if (!session.saveFrame(shot.file)) {
                std::cerr << "astrorescue-sim: cannot write screenshot " << shot.file << "\n";
                screenshotsWritten = false;
            }
        }
        if (session.frame() == total) break;
        // At the replay's last step its input is applied before asking whether it is done. If it
        // is, no further step runs; if not, `total` leaves room for one more.
        if (player != nullptr && player->step() >= player->totalSteps()) {
            session.applyInput();
            if (player->done()) break;
        }
        session.advance();
    }
    // No advance follows the final frame, so its input is applied here, before the summary is
    // printed.
    session.applyInput();
    session.printSummary();
    std::cout.flush();
    bool played = true;
    if (player != nullptr && player->divergence()) {
        const ReplayPlayer::Divergence& d = *player->divergence();
        std::cerr << "astrorescue-sim: the replay diverged at step " << d.step << " in level " << d.area << "-"
                  << d.level << ": " << d.what << "\n";
        played = false;
    }
    // The recording is attempted even after a divergence or a failed screenshot; a failure here
    // only changes the exit code.
    if (!options.recordFile.empty()) {
        const std::optional<Replay> run = session.recordedRun();
        if (!run) {
            std::cerr << "astrorescue-sim: no level was played: nothing to record in " << options.recordFile << "\n";
            played = false;
        } else if (!replaycodec::writeFile(options.recordFile, *run)) {
            std::cerr << "astrorescue-sim: cannot write replay " << options.recordFile << "\n";
            played = false;
        }
    }
    // 1 means that the run took place but something about it failed; 2 is returned only before the
    // session starts.
    return screenshotsWritten && played ? 0 : 1;
}

} // namespace

int runSimulator(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    // Matched on the first argument before parseSimOptions, which therefore need not know these
    // commands or their arguments.
    if (!args.empty() && args.front() == "records") return runRecordsCommand(args);
    if (!args.empty() && isServerCommand(args[0])) return runServerCommand(args);
    SimOptions options;
    std::string error;
    if (!parseSimOptions(args, options, error)) {
        std::cerr << "astrorescue-sim: " << error << " (try --help)\n";
        return 2;
    }
    switch (options.command) {
    case SimOptions::Command::Help:
        std::cout << simUsage() << "leaderboard client:\n" << serverCommandsUsage();
        return 0;
    case SimOptions::Command::Levels:
        return printLevels();
    case SimOptions::Command::Run:
        return runGame(options);
    case SimOptions::Command::AutopilotReport:
        return runAutopilotReport(options);
    case SimOptions::Command::Verify:
        return runVerify(options);
    case SimOptions::Command::Fingerprint:
        return runFingerprint();
    }
    return 2;
}
