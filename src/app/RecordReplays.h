// The replays the player's records open. Each run gets a file name when it
// opens ("run-YYYYMMDD-HHMMSS.replay"), which the records entries it makes
// keep: the game it ends in names that file, each level it clears the
// level's cut of it ("run-...-A-L.replay"). When the run ends (or the
// program closes in it) the files an entry names, or will name (a game that
// enters the table), are written to the replay folder; files no entry names
// any more go, and an entry whose file has gone forgets it. So the folder
// holds at most one file per table entry and per level, besides the current
// run's, and an entry never opens another run than its own.
#pragma once

#include "replay/Replay.h"
#include "scenes/ReplayWatch.h"

#include <string>

class RecordKeeper;

class RecordReplays {
  public:
    // `folder`: the replay library's; `keeper`: the records (borrowed).
    RecordReplays(std::string folder, RecordKeeper& keeper);

    // A run opens: names its file and hands the name to the records.
    void runStarted();
    // The run at its end (`ended`), or so far (the program goes to the
    // background in it).
    void keep(const Replay& run, bool ended);
    // Removes the files no entry names (the current run's aside) and the
    // links to files that are gone.
    void tidy();
    // Plays the file an entry names; false when it is gone or unreadable
    // (the link is then forgotten).
    bool watch(const std::string& file);

    [[nodiscard]] std::string pathOf(const std::string& file) const;
    // The watch last started, until the next one (null before any).
    [[nodiscard]] const ReplayWatch* lastWatch() const { return watch_.get(); }

  private:
    [[nodiscard]] bool ofCurrentRun(const std::string& file) const;

    std::string folder_;
    RecordKeeper& keeper_;
    std::string current_; // the open run's file name, empty between runs
    eng::RefPtr<ReplayWatch> watch_;
};
