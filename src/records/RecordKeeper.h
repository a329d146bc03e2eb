// The game's side of its records: GameManager's score and achievement hooks
// land here. It keeps the records of the store's data folder (following the
// store when it is opened elsewhere), remembers when the level being played
// started and what its tally announced, and saves after every change.
//
// A cleared level is handed over twice: the tally announces it when it
// starts (levelCleared, with the score the tally will end on) and the score
// hook at the tally's end enters it. A score hook with no cleared level
// pending is the end of a game: the game goes into the table.
#pragma once

#include "manager/GameState.h"
#include "records/Records.h"
#include "records/RecordsFile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a cleared level's tally announces.
struct LevelNews {
    LevelImprovement best;                // new bests of this level
    std::optional<std::size_t> gamePlace; // the last level: where the whole game enters the table
};

class RecordKeeper {
  public:
    // Today's date as YYYY-MM-DD; tests fix it.
    using DateSource = std::function<std::string()>;
    static std::string today();

    void setDateSource(DateSource source) { dateSource_ = std::move(source); }
    // Forgets the loaded records and every pending result (the next use
    // reads the file again), and goes back to the real date; the replay
    // watcher stays.
    void reset();

    // The records of the store's current folder, read on first use.
    Records& records();
    const Records& records() const { return const_cast<RecordKeeper*>(this)->records(); }
    // False when the last save failed.
    bool save();

    // The level being played starts (or restarts) with this score.
    void levelStarted(long long score, double gameTime);
    // The tally of a cleared level starts; `finalScore` is the game's score
    // when the tally will have counted everything.
    LevelNews levelCleared(int area, int level, int stars, long long finalScore, double gameTime);
    // The score hook: enters the pending cleared level, or the game that ended.
    void submitScore(const GameState& game);
    // The place the game that just ended took in the table, if any.
    [[nodiscard]] std::optional<std::size_t> lastGamePlace() const { return lastGamePlace_; }
    // A new game starts: the stars of the last one are forgotten.
    void gameReset();
    // The file name of the replay being kept of this run ("run-....replay"):
    // the game it ends in refers to it, each level it clears to that
    // level's cut of it (levelReplayFile). Empty: none.
    void setRunReplay(std::string file) { runReplay_ = std::move(file); }
    [[nodiscard]] const std::string& runReplay() const { return runReplay_; }
    // "run-X.replay" -> "run-X-A-L.replay".
    static std::string levelReplayFile(const std::string& runFile, int area, int level);

    // The achievement hook: false when unknown or unlocked before.
    bool unlock(const std::string& id);
    // Achievements unlocked since the last call, oldest first.
    std::vector<std::string> takeNewUnlocks();

    // The player has entries under the default name and was never asked for one.
    [[nodiscard]] bool wantsName() const;

    // Plays a kept replay (its file name in an entry); false when it cannot.
    // Whoever can play replays hands the watcher over; until then the
    // Records screen offers no "watch".
    using ReplayWatcher = std::function<bool(const std::string& replay)>;
    void setReplayWatcher(ReplayWatcher watcher) { replayWatcher_ = std::move(watcher); }
    [[nodiscard]] bool canWatch(const std::string& replay) const { return replayWatcher_ && !replay.empty(); }
    bool watch(const std::string& replay) const { return canWatch(replay) && replayWatcher_(replay); }

  private:
    void follow();
    std::string date() const { return dateSource_ ? dateSource_() : today(); }

    DateSource dateSource_;
    ReplayWatcher replayWatcher_;
    std::optional<RecordsFile> file_;
    Records records_;
    struct Cleared {
        int area;
        int level;
        LevelResult result;
    };
    std::optional<Cleared> pending_;
    long long levelStartScore_ = 0;
    std::optional<double> levelStartTime_;
    std::optional<std::size_t> lastGamePlace_;
    std::string runReplay_;
    std::vector<std::string> newUnlocks_;
};
