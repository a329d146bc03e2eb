/*
 * Runs the "verify" and "fingerprint" commands. Verifying hands one replay file to ReplayVerifier
 * and prints its outcome. The fingerprint plays fixed sessions, each with its own scratch store
 * and a log kept in memory, strips the timings from each log and hashes the rest; the hashes of
 * the runs are then hashed, in order, into one. A change to the seeds, the input, the order of the
 * runs or the text of the log therefore changes the fingerprint.
 */
#include "ReplayCommands.h"

#include "InputScript.h"
#include "SimSession.h"

#include "manager/GameManager.h"
#include "replay/ReplayFingerprint.h"
#include "replay/ReplayVerifier.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <system_error>

namespace {

// Every level for a minute, with this input, at a seed of its own.
constexpr double kLevelSeconds = 60;
constexpr unsigned long long kLevelSeedBase = 1000;
// Part of what the fingerprint measures: editing a line changes the hashes of the level runs.
constexpr const char* kLevelInput = "0.5 fire down\n"
                                    "1 thrust down\n"
                                    "2 thrust up\n"
                                    "2 left down\n"
                                    "2.7 left up\n"
                                    "4 thrust down\n"
                                    "4.4 thrust up\n"
                                    "5 right down\n"
                                    "6.5 right up\n"
                                    "8 thrust down\n"
                                    "9 thrust up\n"
                                    "12 left down\n"
                                    "12.3 left up\n"
                                    "15 pause down\n"
                                    "15.1 pause up\n"
                                    "16 pause down\n"
                                    "16.1 pause up\n"
                                    "20 right down\n"
                                    "21 right up\n"
                                    "22 thrust down\n"
                                    "24 thrust up\n"
                                    "30 fire up\n"
                                    "31 fire down\n"
                                    "35 left down\n"
                                    "37 left up\n"
                                    "38 thrust down\n"
                                    "39 thrust up\n"
                                    "45 right down\n"
                                    "46 right up\n"
                                    "50 thrust down\n"
                                    "52 thrust up\n";
// Then one game from the logo, played by the autopilot until it ends (game
// over or the ending), at most two hours.
constexpr unsigned long long kGameSeed = 6;
constexpr double kGameSeconds = 2 * 60 * 60;

// A temporary folder that lives as long as the object.
class ScratchFolder {
  public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "astrorescue-fingerprint-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so pattern then holds the real
        // path. On failure path_ stays empty.
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder()
    {
        // The error_code overload keeps remove_all from throwing out of the destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // Not copyable, because the first copy destroyed would delete the folder under the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// FNV-1a: XOR with the byte, then multiply, wrapping modulo 2^64. The caller carries the hash, so
// several texts can be chained into one.
void fnv(std::uint64_t& hash, const std::string& text)
{
    for (const char c : text) {
        // The cast keeps a negative char from being sign-extended over the upper bits.
        hash ^= std::uint8_t(c);
        hash *= 1099511628211ull;
    }
}

} // namespace

// Drops each field whose name ends in "_us", along with the comma before it, since measured times
// differ from run to run. {"a":1,"b_us":12.5,"c":2} becomes {"a":1,"c":2}. A field right after the
// opening brace has no comma before it and is kept.
std::string logWithoutTimings(const std::string& log)
{
    std::string out;
    out.reserve(log.size());
    std::size_t i = 0;
    while (i < log.size()) {
        if (log[i] == ',' && i + 1 < log.size() && log[i + 1] == '"') {
            const std::size_t close = log.find('"', i + 2);
            // The name starts at i + 2, so close >= i + 5 means it has at least the three
            // characters compared with "_us".
            if (close != std::string::npos && close + 1 < log.size() && log[close + 1] == ':' && close >= i + 5 &&
                log.compare(close - 3, 3, "_us") == 0) {
                std::size_t end = close + 2;
                // Stops at the next comma or brace, which stays in the output. That suits plain
                // numbers; a value with a comma inside would be cut there.
                while (end < log.size() && log[end] != ',' && log[end] != '}')
                    ++end;
                i = end;
                continue;
            }
        }
        out += log[i++];
    }
    return out;
}

namespace {

struct RunResult {
    std::uint64_t hash = 0;
    std::uint64_t steps = 0;
};

RunResult playLevel(int area, int level)
{
    SimOptions options;
    options.command = SimOptions::Command::Run;
    options.area = area;
    options.level = level;
    // Seeds run from 1001 for level 1-1 to 1032 for level 8-4, so no two levels share one.
    options.seed = kLevelSeedBase + std::uint64_t((area - 1) * 4 + level);
    ScratchFolder store;
    std::ostringstream log;
    {
        // The inner block ends the session before its log is read and before the scratch folder,
        // declared outside, is removed.
        SimSession session(options, parseInputScript(kLevelInput).actions, store.path(), log,
                           eng::UserStore::Durability::Scratch);
        const std::uint64_t total = SimSession::frameAt(kLevelSeconds);
        while (session.frame() < total)
            session.advance();
        session.applyInput();
        session.printSummary();
    }
    return {fingerprintOfLog(log.str()), SimSession::frameAt(kLevelSeconds)};
}

RunResult playGame()
{
    SimOptions options;
    options.command = SimOptions::Command::Run;
    options.autopilot = true;
    options.seed = kGameSeed;
    ScratchFolder store;
    std::ostringstream log;
    std::uint64_t steps = 0;
    {
        SimSession session(options, {}, store.path(), log, eng::UserStore::Durability::Scratch);
        const std::uint64_t total = SimSession::frameAt(kGameSeconds);
        const GameManager* manager = GameManager::sharedGameManager();
        // The scenes before the game do not end the run; the first other scene after kGameScene
        // does. If none comes, the step limit ends it.
        bool played = false;
        while (session.frame() < total) {
            session.advance();
            const SceneTypes scene = manager->getCurrentScene();
            if (scene == kGameScene) played = true;
            if (played && scene != kGameScene) break;
        }
        session.printSummary();
        // The steps really played, read while the session still exists; they may be fewer than
        // total.
        steps = session.frame();
    }
    return {fingerprintOfLog(log.str()), steps};
}

} // namespace

std::uint64_t fingerprintOfLog(const std::string& log)
{
    // The 64-bit FNV offset basis, which is also the result for an empty log.
    std::uint64_t hash = 14695981039346656037ull;
    fnv(hash, logWithoutTimings(log));
    return hash;
}

int runVerify(const SimOptions& options)
{
    ReplayVerifier verifier;
    const ReplayOutcome outcome = verifier.verifyFile(options.replayFile);
    std::cout << outcome.json() << "\n";
    // The outcome goes to stdout as JSON in any case; an unreadable file also gets a message on
    // stderr.
    if (outcome.status == ReplayOutcome::Status::Unreadable)
        std::cerr << "astrorescue-sim: replay " << options.replayFile << ": " << outcome.message << "\n";
    return outcome.exitCode();
}

int runFingerprint()
{
    std::cout << fingerprintJson() << "\n";
    return 0;
}

std::string fingerprintJson()
{
    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t steps = 0;
    std::string parts;
    const auto add = [&](const RunResult& run) {
        // 16 hex digits and the terminating null.
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(run.hash));
        // Hashes the printed digits rather than the number's bytes, so the total does not depend
        // on byte order and can be worked out again from the "runs" list.
        fnv(hash, hex);
        steps += run.steps;
        parts += parts.empty() ? "\"" : ",\"";
        parts += hex;
        parts += '"';
    };
    // 8 areas of 4 levels and the full game make 33 entries in "runs", always in this order.
    for (int area = 1; area <= 8; ++area) {
        for (int level = 1; level <= 4; ++level)
            add(playLevel(area, level));
    }
    add(playGame());
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    char rules[17];
    // Printed beside the fingerprint and not mixed into its hash.
    std::snprintf(rules, sizeof rules, "%016llx", static_cast<unsigned long long>(ReplayFingerprint::rules()));
    return std::string("{\"fingerprint\":\"") + hex + "\",\"rules\":\"" + rules +
           "\",\"steps\":" + std::to_string(steps) + ",\"runs\":[" + parts + "]}";
}
