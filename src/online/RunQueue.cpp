/*
 * Keeps waiting runs as JSON files in one folder, where a file's name is both the run's id and its
 * place in the queue. No list is held in memory: size(), add() and oldest() read the folder afresh
 * through ids(), whose sorted names put the oldest run first. add() makes an id that sorts after
 * those present, and oldest() hands the run back with that id. The caller then passes the run to
 * update() or remove(), which find the file by it.
 */
#include "online/RunQueue.h"

#include "records/JsonFields.h"

#include "data/AtomicFile.h"

#include "Encoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kSuffix = ".run";

// Zeros on the left make text order agree with number order: padded(42, 6) gives "000042". A
// number already wider than the width is left whole.
std::string padded(std::uint64_t value, int width)
{
    std::string text = std::to_string(value);
    if (int(text.size()) < width) text.insert(0, std::size_t(width) - text.size(), '0');
    return text;
}

// The replay goes in as base64 because JSON text cannot carry raw bytes. The id is left out, since
// the file name holds it.
json toJson(const QueuedRun& run)
{
    return {{"board", run.board},           {"gameMs", run.gameMs},         {"ticket", run.ticket},
            {"ticketAtMs", run.ticketAtMs}, {"submission", run.submission}, {"replay", encoding::base64(run.replay)}};
}

std::optional<QueuedRun> fromJson(const json& file)
{
    QueuedRun run;
    run.board = jsonfields::text(file, "board");
    run.gameMs = jsonfields::number(file, "gameMs", -1);
    run.ticket = jsonfields::text(file, "ticket");
    run.ticketAtMs = jsonfields::number(file, "ticketAtMs");
    run.submission = jsonfields::number(file, "submission");
    const auto replay = encoding::fromBase64(jsonfields::text(file, "replay"));
    // A run needs a board, a game time of 0 or more and a replay that decodes to at least one
    // byte. Ticket and submission may be empty or 0.
    if (run.board.empty() || run.gameMs < 0 || !replay || replay->empty()) return std::nullopt;
    run.replay = *replay;
    return run;
}

} // namespace

RunQueue::RunQueue(std::string folder) : folder_(std::move(folder)) {}

std::string RunQueue::pathOf(const std::string& id) const { return (fs::path(folder_) / (id + kSuffix)).string(); }

std::vector<std::string> RunQueue::ids() const
{
    std::vector<std::string> found;
    std::error_code ec;
    // The error_code forms do not throw, so a folder that is missing gives an empty list.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() == kSuffix) found.push_back(path.stem().string());
    }
    // A directory is listed in no particular order; sorting the padded names gives the order of
    // age.
    std::sort(found.begin(), found.end());
    return found;
}

std::size_t RunQueue::size() const { return ids().size(); }

std::size_t RunQueue::add(QueuedRun& run)
{
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::vector<std::string> present = ids();
    // After every run already there, even one written in the same
    // millisecond by an earlier run of the program.
    std::uint64_t at = std::uint64_t(now), sequence = 0;
    if (!present.empty()) {
        const std::string& last = present.back();
        const std::uint64_t lastAt = std::strtoull(last.c_str(), nullptr, 10);
        const auto dash = last.find('-');
        // With "001700000000000-000002" last and the clock at or behind 1700000000000, the new id
        // becomes "001700000000000-000003". A clock set back therefore cannot put a new run before
        // older ones.
        if (lastAt >= at && dash != std::string::npos) {
            at = lastAt;
            sequence = std::strtoull(last.c_str() + dash + 1, nullptr, 10) + 1;
        }
    }
    run.id = padded(at, 15) + "-" + padded(sequence, 6);
    std::size_t dropped = 0;
    // Counts the new run too: with 50 present, 51 is over the limit and the front one goes.
    while (present.size() + 1 > kMaxRuns) {
        std::error_code ec;
        fs::remove(pathOf(present.front()), ec);
        present.erase(present.begin());
        ++dropped;
    }
    update(run);
    return dropped;
}

bool RunQueue::update(const QueuedRun& run)
{
    // The write reports its error as text, so an empty text means success.
    return eng::AtomicFile::write(pathOf(run.id), toJson(run).dump(), true).empty();
}

void RunQueue::remove(const QueuedRun& run)
{
    std::error_code ec;
    fs::remove(pathOf(run.id), ec);
}

std::optional<QueuedRun> RunQueue::oldest() const
{
    for (const std::string& id : ids()) {
        std::ifstream in(pathOf(id), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::optional<QueuedRun> run = fromJson(json::parse(text.str(), nullptr, false));
        if (run) {
            // The JSON has no id, so it is put back from the file name; update() and remove() need
            // it. The file itself stays until remove().
            run->id = id;
            return run;
        }
        eng::AtomicFile::setAside(pathOf(id));
    }
    return std::nullopt;
}
