// Plays a replay in the running game: starts its first level in a fresh game
// scene from the recorded start, then feeds the recorded input into the
// engine's own input entry points at the steps it arrived, starts a resumed
// level afresh where the record does, and checks as it goes that the game
// runs as recorded (each level's start, the once-a-second digests, the end).
//
// It listens to the director's steps and to GameManager's run events while
// it plays, so the game's own recorder must be detached first. Nothing it
// does touches the store beyond what play itself writes. Used by the
// verifier (headless) and for watching replays with the real scenes:
//
//   player.start();                 // needs the scene table installed
//   ... the platform steps the director ...
//   if (player.done()) ...          // played to the end, or diverged
//
// While it plays, the game uses the keys, gamepad buttons and touch layout
// each level was recorded with; stop() gives back the ones it found. Touches
// land on the play-field point they were made on, whatever the scale the
// field is shown at.
//
// Every director step is a step of the replay, paused ones too: to pause
// watching, stop the director's loop (stopAnimation); to fast-forward, run
// more steps a frame.
#pragma once

#include "core/Node.h"
#include "input/KeyboardControlsTable.h"
#include "manager/RunObserver.h"
#include "replay/Replay.h"

#include <cstdint>
#include <optional>
#include <string>

class ReplayPlayer final : public RunObserver {
  public:
    struct Divergence {
        std::uint64_t step = 0; // of the run, over all its levels
        int area = 0;
        int level = 0;
        std::string what;
    };

    explicit ReplayPlayer(Replay replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Attaches and starts the first level.
    void start();
    // Leaves the level being watched and starts the next one afresh from its
    // recorded start; false when it is the last. The level left counts as
    // the record has it (won, with its stars).
    bool skipToNextLevel();
    // Stops listening; the scene on screen stays.
    void stop();

    // Input due at this point that arrives between steps: what the platform
    // would deliver now. The step hooks call it; call it once more after the
    // last step.
    void deliverDue();
    // The recorded steps have all run and their input has gone in, or the
    // run ended as recorded, or it diverged.
    [[nodiscard]] bool done() const { return done_; }
    // The end as recorded was reached (done() and no divergence).
    [[nodiscard]] bool reachedEnd() const { return done_ && !divergence_; }
    [[nodiscard]] const std::optional<Divergence>& divergence() const { return divergence_; }
    // True while it hands a recorded input to the engine: an input filter
    // that keeps a viewer's own input from the game lets this one through.
    [[nodiscard]] bool delivering() const { return delivering_; }
    // Steps played so far, counted over the whole run as recorded.
    [[nodiscard]] std::uint64_t step() const { return played_; }
    [[nodiscard]] std::uint64_t totalSteps() const { return total_; }
    [[nodiscard]] std::size_t segmentIndex() const { return segment_; }
    [[nodiscard]] const Replay& replay() const { return replay_; }
    // What the re-play reached: levels won and their stars, the run's end
    // as the game has it now.
    [[nodiscard]] int levelsCleared() const { return levelsCleared_; }
    [[nodiscard]] int stars() const { return stars_; }
    [[nodiscard]] ReplayEnd endNow() const;

    void levelStarting(bool followsOn) override;
    void levelRated(int stars) override;
    void runEnded(RunEnd how) override;

  private:
    class Feeder;
    void attach();
    void startFresh(std::size_t index);
    void applyControls(const ReplayControls& controls) const;
    void beforeStep();
    void afterStep();
    void feed(bool inStep);
    void deliver(const ReplayInput& input);
    [[nodiscard]] eng::Vec2 onScreen(eng::Vec2 recorded) const;
    void diverge(std::string what);
    void finishAtEnd();
    [[nodiscard]] std::uint64_t segmentStart(std::size_t index) const;

    Replay replay_;
    std::uint64_t total_ = 0;
    int recordedScale_ = 1; // of the window the run's touches were made in
    eng::RefPtr<Feeder> feeder_;
    bool attached_ = false;
    bool done_ = false;
    std::optional<Divergence> divergence_;
    std::optional<RunEnd> ended_;

    std::uint64_t played_ = 0;                      // steps of the run as recorded
    std::size_t segment_ = 0;                       // the level being played
    std::size_t nextStart_ = 0;                     // the level whose start comes next
    bool freshStart_ = false;                       // the level starting is one the player started
    std::size_t inputSegment_ = 0, inputIndex_ = 0; // the next input
    std::size_t nextCheck_ = 0;
    bool segmentRated_ = false; // the level being played was rated in this play
    int levelsCleared_ = 0;
    int stars_ = 0;
    bool delivering_ = false;
    eng::KeyboardControlsTable keysBefore_; // the bindings found at attach()
};
