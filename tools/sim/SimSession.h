// One simulated game, stepped from outside: the headless platform, the seed,
// the start (the logo, or straight into a level), the input script fed into
// the engine's real input paths and the event monitor watching it all.
// With options.recordFile it records the run's replay; given a replay, it
// plays that instead of a start and a script.
// The simulator runs one to the end; the browser's test hook steps one on
// request, so both play the same game for the same options and input.
#pragma once

#include "EventMonitor.h"
#include "InputScript.h"
#include "SimOptions.h"
#include "StepStats.h"

#include "autopilot/Autopilot.h"
#include "core/Geometry.h"
#include "core/Ref.h"
#include "platform/HeadlessPlatform.h"
#include "replay/Replay.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class SimSession {
  public:
    static constexpr double kStepsPerSecond = 60.0;
    // The step at which something timed at `seconds` happens.
    static std::uint64_t frameAt(double seconds);

    // Resets the director and starts the game; events go to `events`. A
    // scratch store folder is one removed after the run.
    SimSession(const SimOptions& options, std::vector<InputAction> actions, const std::string& storeFolder,
               std::ostream& events, eng::UserStore::Durability storeDurability = eng::UserStore::Durability::Durable,
               std::optional<Replay> replay = std::nullopt);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // Steps run so far.
    [[nodiscard]] std::uint64_t frame() const { return frame_; }
    // Applies the input due now, then runs one step.
    void advance();
    // The current frame, drawn at the window size: RGBA8 rows from the top.
    [[nodiscard]] std::vector<std::uint8_t> drawFrame();
    bool saveFrame(const std::string& file);
    // Applies the input due now without stepping (the end of a run).
    void applyInput();
    void printSummary() { monitor_.printSummary(steps_); }
    // A replay being played: null without one.
    [[nodiscard]] ReplayPlayer* player() const { return player_.get(); }
    // With recording on: the run in progress, else the last one that ended.
    [[nodiscard]] std::optional<Replay> recordedRun() const;
    // Every run that ended so far (a run ends at game over, the ending, or
    // the player ending the game), oldest first.
    [[nodiscard]] const std::vector<Replay>& endedRuns() const { return endedRuns_; }

  private:
    struct Lift {
        std::uint64_t frame;
        int id;
        eng::Vec2 location;
    };
    void start(const SimOptions& options);
    static void prepare();

    std::unique_ptr<eng::HeadlessPlatform> platform_;
    EventMonitor monitor_;
    eng::RefPtr<Autopilot> autopilot_; // with --autopilot: plays with the real controls
    StepStats steps_;                  // logic steps only, for the summary line
    std::vector<InputAction> actions_;
    std::size_t nextAction_ = 0;
    std::vector<Lift> lifts_;
    int nextTouch_ = 1;
    std::uint64_t frame_ = 0;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayPlayer> player_;
    std::vector<Replay> endedRuns_;
};
