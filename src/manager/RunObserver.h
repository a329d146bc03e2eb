// Hears where a run stands: a level starting, a level rated, the run
// ending. The replay recorder listens here, and the replay verifier while it
// re-plays a run. Called by the scenes; registered with GameManager.
#pragma once

class RunObserver {
  public:
    enum class RunEnd { GameOver, Finished, Left };

    // A level is about to be built: GameManager already holds its area,
    // level, score, lives and autofire, and nothing of it has drawn a random
    // number yet. `followsOn` when it was reached by playing (the next level
    // after a tally, a restart from the pause menu); false when a fresh game
    // scene starts it (a new game or a resumed one).
    virtual void levelStarting(bool followsOn) = 0;
    // The tally rated the level just won (1..3 stars).
    virtual void levelRated(int stars) = 0;
    virtual void runEnded(RunEnd how) = 0;

  protected:
    ~RunObserver() = default;
};
