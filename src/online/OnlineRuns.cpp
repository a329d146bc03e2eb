#include "online/OnlineRuns.h"

#include "online/RunSubmitter.h"

#include "manager/GameRules.h"
#include "replay/ReplayLibrary.h"

OnlineRuns::OnlineRuns(RunSubmitter& service, RunObserver& recorder, CurrentRun current)
    : service_(service), recorder_(recorder), current_(std::move(current))
{
}

void OnlineRuns::levelStarting(bool followsOn)
{
    recorder_.levelStarting(followsOn);
    // The level before was won and its tally is over: it is whole now.
    if (rated_ && followsOn) {
        const std::optional<Replay> run = current_();
        if (run && run->segments.size() >= 2) sendLevel(*run, run->segments.size() - 2);
    }
    rated_ = false;
    // A level restarted (or a game left) sends nothing: its ticket goes.
    service_.runAbandoned(levelHandle_);
    if (!followsOn) {
        service_.runAbandoned(gameHandle_);
        gameHandle_ = service_.runStarting();
    }
    levelHandle_ = service_.runStarting();
}

void OnlineRuns::levelRated(int stars)
{
    recorder_.levelRated(stars);
    rated_ = stars > 0;
}

void OnlineRuns::runEnded(RunEnd how) { recorder_.runEnded(how); }

void OnlineRuns::runRecorded(const Replay& run)
{
    if (run.segments.empty()) return;
    // The level the run ended in: won (the last one, or left at its tally)
    // or lost with the last ship; both are results of that level.
    if (rated_ || run.end.gameOver) sendLevel(run, run.segments.size() - 1);
    rated_ = false;
    // A whole game is one from 1-1 to the ending or a game over; a game
    // started from the level select is no whole game.
    const ReplayLevelStart& first = run.segments.front().start;
    const bool fromTheStart =
        first.area == 1 && first.level == 1 && first.score == 0 && first.lives == GameRules::kStartingLives;
    if (fromTheStart && (run.end.finished || run.end.gameOver)) {
        if (playerName_) service_.setPlayerName(playerName_());
        service_.runFinished(gameHandle_, run);
    } else {
        service_.runAbandoned(gameHandle_);
    }
    service_.runAbandoned(levelHandle_);
    gameHandle_ = 0;
    levelHandle_ = 0;
}

void OnlineRuns::sendLevel(const Replay& run, std::size_t segment)
{
    if (playerName_) service_.setPlayerName(playerName_());
    service_.runFinished(levelHandle_, ReplayLibrary::levelReplay(run, segment));
    levelHandle_ = 0;
}
