/*
 * Sorts finished runs into a fixed set of file names and reads them back for listing and playing.
 * A finished run is first stored whole in a recent slot, then compared with the best game, then
 * cut into single-level replays that compete with the best of their level. All state lives in the
 * files: only the folder path is held in memory, so each comparison and each listing reads the
 * files again.
 */
#include "replay/ReplayLibrary.h"

#include "data/UserStore.h"
#include "replay/ReplayCodec.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace {

namespace fs = std::filesystem;

constexpr const char* kGameBest = "game-best.replay";
constexpr const char* kInProgress = "in-progress.replay";

std::string levelBestName(int area, int level)
{
    return "level-" + std::to_string(area) + "-" + std::to_string(level) + ".replay";
}

// Pads to two digits, so index 7 gives "recent-07.replay" and 12 gives "recent-12.replay".
std::string recentName(std::size_t index)
{
    return "recent-" + std::string(index < 10 ? "0" : "") + std::to_string(index) + ".replay";
}

// Higher is better.
auto levelRank(const Replay& level)
{
    const ReplaySegment& segment = level.segments.front();
    // Tuples compare from left to right, so points matter only between equal stars. The score at
    // the start is subtracted because it was carried in from earlier levels: from 1000 to 2500
    // counts as 1500. Steps are negated so that the shorter run ranks higher, and made signed
    // first because negating an unsigned count would wrap.
    return std::make_tuple(segment.stars, level.end.score - segment.start.score, -std::int64_t(segment.steps));
}

auto gameRank(const Replay& game) { return std::make_tuple(game.end.score, game.end.levelsCleared); }

// Needs at least one segment, since area and level come from the first one.
KeptReplay describe(const Replay& replay, KeptReplay::Slot slot, std::string path)
{
    KeptReplay kept;
    kept.slot = slot;
    kept.path = std::move(path);
    kept.kind = replay.kind;
    kept.area = replay.segments.front().start.area;
    kept.level = replay.segments.front().start.level;
    kept.score = replay.end.score;
    kept.stars = replay.end.stars;
    kept.levelsCleared = replay.end.levelsCleared;
    kept.recordedAt = replay.recordedAt;
    kept.steps = replay.totalSteps();
    return kept;
}

} // namespace

ReplayLibrary::ReplayLibrary(std::string folder) : folder_(std::move(folder)) {}

std::string ReplayLibrary::defaultFolder()
{
    const std::string& store = eng::UserStore::instance().filePath();
    if (store.empty()) return "/replays";
    return (fs::path(store).parent_path() / "replays").string();
}

std::string ReplayLibrary::pathOf(const std::string& name) const { return (fs::path(folder_) / name).string(); }

Replay ReplayLibrary::levelReplay(const Replay& run, std::size_t index)
{
    Replay level;
    level.kind = Replay::Kind::Level;
    level.gameVersion = run.gameVersion;
    level.rulesFingerprint = run.rulesFingerprint;
    level.recordedAt = run.recordedAt;
    // at() throws when the index is out of range, so the plain indexing below starts from a
    // checked one.
    const ReplaySegment& segment = run.segments.at(index);
    level.segments.push_back(segment);
    if (index + 1 < run.segments.size()) {
        const ReplayLevelStart& next = run.segments[index + 1].start;
        level.end.area = next.area;
        level.end.level = next.level;
        level.end.score = next.score;
        level.end.lives = next.lives;
    } else {
        level.end = run.end;
    }
    // These replace the totals copied from the run's end, which cover every level and not just
    // this one.
    level.end.levelsCleared = segment.stars > 0 ? 1 : 0;
    level.end.stars = segment.stars;
    return level;
}

bool ReplayLibrary::keep(const Replay& run)
{
    // A run without levels counts as success, and the run in progress stays as it is.
    if (run.segments.empty()) return true;
    bool written = keepRecent(run);
    Replay kept;
    std::string error;
    // An unreadable best is replaced without comparing, and an equal one stays. The write stands
    // before "&& written" so that an earlier failure does not skip it.
    if (!replaycodec::readFile(pathOf(kGameBest), kept, error) || gameRank(run) > gameRank(kept))
        written = replaycodec::writeFile(pathOf(kGameBest), run) && written;
    for (std::size_t i = 0; i < run.segments.size(); ++i) {
        const ReplaySegment& segment = run.segments[i];
        if (segment.stars == 0) continue;
        const Replay level = levelReplay(run, i);
        const std::string path = pathOf(levelBestName(segment.start.area, segment.start.level));
        // The file is read anew for each segment, so a level won twice in one run also competes
        // with its own earlier win.
        if (!replaycodec::readFile(path, kept, error) || levelRank(level) > levelRank(kept))
            written = replaycodec::writeFile(path, level) && written;
    }
    clearInProgress();
    return written;
}

// A free slot, or else the slot of the oldest run (a damaged file counts as
// the oldest).
bool ReplayLibrary::keepRecent(const Replay& run)
{
    // kRecentRuns is no valid slot and means that none is chosen yet.
    std::size_t slot = kRecentRuns;
    std::int64_t oldest = 0;
    for (std::size_t i = 0; i < kRecentRuns; ++i) {
        const std::string path = pathOf(recentName(i));
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            slot = i;
            break;
        }
        Replay kept;
        std::string error;
        const std::int64_t when = replaycodec::readFile(path, kept, error) ? kept.recordedAt : INT64_MIN;
        // The first file is taken whatever its time, so the initial 0 in oldest is never compared.
        // After that only a strictly older one replaces it, and among equals the lowest slot goes.
        if (slot == kRecentRuns || when < oldest) {
            slot = i;
            oldest = when;
        }
    }
    return replaycodec::writeFile(pathOf(recentName(slot)), run);
}

bool ReplayLibrary::saveInProgress(const Replay& run) { return replaycodec::writeFile(pathOf(kInProgress), run); }

std::optional<Replay> ReplayLibrary::inProgress() const
{
    Replay run;
    std::string error;
    if (!replaycodec::readFile(pathOf(kInProgress), run, error)) return std::nullopt;
    return run;
}

void ReplayLibrary::clearInProgress()
{
    // With an error code, remove reports a failure there instead of throwing.
    std::error_code ignored;
    fs::remove(pathOf(kInProgress), ignored);
}

std::vector<KeptReplay> ReplayLibrary::list() const
{
    std::vector<KeptReplay> kept;
    Replay replay;
    std::string error;
    for (int area = 1; area <= 8; ++area) {
        for (int level = 1; level <= 4; ++level) {
            const std::string path = pathOf(levelBestName(area, level));
            if (replaycodec::readFile(path, replay, error))
                kept.push_back(describe(replay, KeptReplay::Slot::LevelBest, path));
        }
    }
    if (replaycodec::readFile(pathOf(kGameBest), replay, error))
        kept.push_back(describe(replay, KeptReplay::Slot::GameBest, pathOf(kGameBest)));
    std::vector<KeptReplay> recent;
    for (std::size_t i = 0; i < kRecentRuns; ++i) {
        const std::string path = pathOf(recentName(i));
        if (replaycodec::readFile(path, replay, error))
            recent.push_back(describe(replay, KeptReplay::Slot::Recent, path));
    }
    // Slots are reused, so their order says nothing about age. Runs with equal times stay in slot
    // order.
    std::stable_sort(recent.begin(), recent.end(),
                     [](const KeptReplay& a, const KeptReplay& b) { return a.recordedAt > b.recordedAt; });
    kept.insert(kept.end(), recent.begin(), recent.end());
    return kept;
}

bool ReplayLibrary::load(const KeptReplay& kept, Replay& replay, std::string& error) const
{
    return replaycodec::readFile(kept.path, replay, error);
}
