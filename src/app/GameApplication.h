// The application object the platform drives: start-up, going to the
// background and coming back. It writes the default settings on the very
// first run and starts the loading scene.
#pragma once

#include "app/RecordReplays.h"
#include "autopilot/Autopilot.h"
#include "platform/Application.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayRecorder.h"

#include <memory>

class GameApplication : public eng::Application {
  public:
    GameApplication() = default;
    // Lets go of GameManager's watching hook and the records' replay
    // watcher, which call back into it.
    ~GameApplication() override;
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    // Never resumes play by itself: in the game the pause menu opens and the
    // music stays paused until the menu resumes it.
    void applicationWillEnterForeground() override;
    // The title's Quit and the pause menu's quit to desktop use it.
    void applicationCanQuit(std::function<void()> quit) override;

    // Writes every first-run setting that is missing (all of them on the
    // first run), never one that is there, in one flush.
    static void loadDefaults();

    // Before launch: the autopilot plays the whole game (off by default).
    void setAutopilot(bool on) { autopilotWanted = on; }
    // Before launch: every run is recorded and kept in the replay library
    // of the data folder (the program does this; tools and tests do not).
    void setRecording(bool on) { recordingWanted = on; }
    // Null until launched with recording on. Detach the recorder while a
    // replay is watched.
    [[nodiscard]] ReplayRecorder* replayRecorder() const { return recorder.get(); }
    [[nodiscard]] ReplayLibrary* replayLibrary() const { return library.get(); }
    [[nodiscard]] RecordReplays* recordReplays() const { return recordFiles.get(); }

  protected:
    // After a finished run is kept (the browser page saves the folder, the
    // online boards take the run).
    virtual void runKept(const Replay& /*run*/) {}
    // After the recorder is detached for a replay being watched, or attached
    // again when the watch ends.
    virtual void watchingChanged(bool /*watching*/) {}

  private:
    void startRecording();

    bool autopilotWanted = false;
    bool recordingWanted = false;
    eng::RefPtr<Autopilot> autopilot;
    std::unique_ptr<ReplayLibrary> library;
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<RecordReplays> recordFiles; // the replays records entries open
};
