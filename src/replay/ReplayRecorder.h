// Records the run being played: at each level start the game's state (see
// ReplayState.h), then every input the engine receives, step by step, and a
// digest of the state once a second. A run ends with game over, the last
// level won, or the player ending the game; it is then handed on whole.
//
// Input that arrives outside a level (the menus before the first one) is not
// part of a run. A run still open when the program closes can be saved
// (current()) and, read back after the next launch, offered again with
// resume(): when the next fresh level start is the one the run stopped in,
// with the same score and lives, the run goes on with it as its next level.
#pragma once

#include "input/InputObserver.h"
#include "manager/RunObserver.h"
#include "replay/Replay.h"

#include <functional>
#include <optional>

class ReplayRecorder final : public eng::InputObserver, public RunObserver {
  public:
    using RunFinished = std::function<void(const Replay&)>;

    ReplayRecorder();
    // Detaches if attached.
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Starts or stops listening to the engine's input, its steps and
    // GameManager's run events (while watching a replay, detach).
    void attach();
    void detach();
    [[nodiscard]] bool attached() const { return attached_; }

    void setRunFinished(RunFinished finished) { finished_ = std::move(finished); }
    // A run opens: a new one, or the one resume() offered going on (after
    // the run before it, if any, was handed to RunFinished).
    void setRunStarted(std::function<void()> started) { started_ = std::move(started); }
    // The run in progress up to now, as a replay that stops here; nothing
    // when no run is open.
    [[nodiscard]] std::optional<Replay> current() const;
    void resume(Replay run);
    // The program came back to the foreground (it pauses the game).
    void foreground();

    void onKey(const std::string& keyName, bool down) override;
    void onGamepadButton(eng::GamepadButton button, bool down) override;
    void onGamepadStickX(float x) override;
    void onPointerMoved(eng::Vec2 world) override;
    void onTouch(TouchPhase phase, int id, eng::Vec2 world) override;
    void onReleaseAll() override;

    void levelStarting(bool followsOn) override;
    void levelRated(int stars) override;
    void runEnded(RunEnd how) override;

  private:
    void add(ReplayInput input);
    void stepped();
    void closeSegment();
    [[nodiscard]] ReplayEnd endNow() const;

    bool attached_ = false;
    RunFinished finished_;
    std::function<void()> started_;
    std::optional<Replay> run_; // open while a run is played
    std::optional<Replay> resumable_;
    std::uint64_t step_ = 0; // steps of the current level
};
