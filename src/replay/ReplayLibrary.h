// The replays kept in the data folder, in a "replays" folder beside the
// store: the best run of each level, the best whole game, the last 20 runs,
// and the run in progress while the program is closed. Nothing else is kept,
// so the folder never grows past 32 + 1 + 20 + 1 files. Every file is
// written atomically (see ReplayCodec::writeFile).
//
// A level's best is the run with the most stars, then the most points won in
// it, then the shortest; the best game is the one with the highest score,
// then the most levels cleared.
#pragma once

#include "replay/Replay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One kept replay as a list shows it.
struct KeptReplay {
    enum class Slot { LevelBest, GameBest, Recent };
    Slot slot = Slot::Recent;
    std::string path;
    Replay::Kind kind = Replay::Kind::Game;
    int area = 1; // where it starts
    int level = 1;
    long long score = 0; // at its end
    int stars = 0;
    int levelsCleared = 0;
    std::int64_t recordedAt = 0; // seconds since 1970, UTC
    std::uint64_t steps = 0;     // length at 60 steps a second
};

class ReplayLibrary {
  public:
    static constexpr std::size_t kRecentRuns = 20;

    explicit ReplayLibrary(std::string folder);
    // "replays" beside the store's file; the browser's in-memory "/replays"
    // when the store has no file.
    static std::string defaultFolder();
    [[nodiscard]] const std::string& folder() const { return folder_; }

    // A run that ended: among the recent runs (the oldest goes when there
    // are 20), as the best game when it beats the kept one, and each level
    // it won as that level's best when it beats the kept one. Clears the
    // run in progress. False when a file could not be written.
    bool keep(const Replay& run);
    // The run in progress, kept while the program is closed.
    bool saveInProgress(const Replay& run);
    [[nodiscard]] std::optional<Replay> inProgress() const;
    void clearInProgress();

    // Every kept replay that reads: level bests by level, the best game,
    // then the recent runs newest first. Damaged files are left out.
    [[nodiscard]] std::vector<KeptReplay> list() const;
    // Reads one listed replay; false with a one-line reason.
    bool load(const KeptReplay& kept, Replay& replay, std::string& error) const;

    // The run of one level of a run (segment `index`), as a level replay
    // that ends where the next level starts or the run ended.
    static Replay levelReplay(const Replay& run, std::size_t index);

  private:
    [[nodiscard]] std::string pathOf(const std::string& name) const;
    bool keepRecent(const Replay& run);

    std::string folder_;
};
