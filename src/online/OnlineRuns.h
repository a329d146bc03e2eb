// Where runs meet the online boards: it stands between GameManager's run
// events and the replay recorder (passing every event on first), takes a
// ticket as each level and each game starts, and hands over every finished
// level (after its tally, as the next level starts, or when the run ends
// there) and every finished game (ended at the ending or a game over) with
// its replay. The recorder's own record is the replay: nothing is recorded
// twice.
#pragma once

#include "manager/RunObserver.h"
#include "replay/Replay.h"

#include <functional>
#include <optional>
#include <string>

class RunSubmitter;

class OnlineRuns final : public RunObserver {
  public:
    // `recorder` hears every event first; `current` is its run so far.
    using CurrentRun = std::function<std::optional<Replay>()>;
    OnlineRuns(RunSubmitter& service, RunObserver& recorder, CurrentRun current);

    // The name the player's runs go under, asked for as each run goes.
    void setPlayerName(std::function<std::string()> name) { playerName_ = std::move(name); }

    // The recorder handed the run over whole (its finished callback).
    void runRecorded(const Replay& run);

    void levelStarting(bool followsOn) override;
    void levelRated(int stars) override;
    void runEnded(RunEnd how) override;

  private:
    void sendLevel(const Replay& run, std::size_t segment);

    RunSubmitter& service_;
    RunObserver& recorder_;
    CurrentRun current_;
    std::function<std::string()> playerName_;
    int gameHandle_ = 0;
    int levelHandle_ = 0;
    bool rated_ = false; // the level being played was won and not yet sent
};
