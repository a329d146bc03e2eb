// Watching a kept replay with the real scenes. The watch plays the replay
// through a ReplayPlayer and stands between the viewer and the game: every
// key, button, stick and finger of the viewer is taken (InputFilter) and
// read as a watch control, so only the replay's own input reaches the game.
// Nothing of the replay outlives it: GameManager::setWatching keeps the
// player's store, counters and random state aside until the watch ends, and
// the application's recorder is detached meanwhile.
//
// Controls (the bar, ReplayWatchBar, shows them over each scene the replay
// plays, under the HUD's top line):
//   Pause / Play      Space, P, Enter on it; gamepad Start; tap
//   Faster (1x 2x 4x 8x, then 1x again)   F, Right; tap
//   Next level        N, Down; tap
//   Leave             Escape, Backspace; gamepad B; tap
// The arrows Left/Right move the bar's focus, Enter or gamepad A presses the
// focused control. The watch ends by itself when the replay has played to
// its end (or went another way than recorded) and the screen it began on
// (the Replays or the Records screen) returns.
//
// The watch is a node kept alive by its scheduled update while it plays.
#pragma once

#include "core/Node.h"
#include "input/InputFilter.h"
#include "manager/SceneTypes.h"
#include "replay/Replay.h"
#include "replay/ReplayPlayer.h"
#include "scenes/ReplayWatchBar.h"

#include <memory>
#include <string>

class ReplayWatch : public eng::Node, public eng::InputFilter {
  public:
    static constexpr int kSpeeds[] = {1, 2, 4, 8};

    // Starts watching: the first level of the replay is asked for at once.
    // When the watch ends, `returnTo` comes back (the screen it began on).
    static eng::RefPtr<ReplayWatch> start(Replay replay, SceneTypes returnTo = kReplaysScene);
    ~ReplayWatch() override;

    void togglePause();
    // The next speed of kSpeeds (after 8x, 1x); un-pauses.
    void faster();
    // Starts the next level of the replay; leaves after the last.
    void nextLevel();
    // Back to the Replays screen; everything the replay changed goes back.
    void leave();

    [[nodiscard]] bool isWatching() const { return watching; }
    [[nodiscard]] bool isPaused() const { return paused; }
    [[nodiscard]] int getSpeed() const { return kSpeeds[speedIndex]; }
    [[nodiscard]] const ReplayPlayer& getPlayer() const { return *player; }
    [[nodiscard]] ReplayWatchBar* getBar() const { return bar.get(); }

    // Each step: the bar joins the scene on screen; a replay played out ends the watch.
    void update(float dt) override;

    bool takesKey(const std::string& keyName, bool down) override;
    bool takesGamepadButton(eng::GamepadButton button, bool down) override;
    bool takesGamepadStickX(float x) override;
    bool takesPointerMoved(eng::Vec2 world) override;
    bool takesTouch(eng::InputObserver::TouchPhase phase, int id, eng::Vec2 world) override;

  private:
    ReplayWatch(Replay replay, SceneTypes returnTo);
    void begin();
    // Undoes what watching changed (the scene on screen stays).
    void finish();
    void applySpeed() const;
    void showBar();
    // The replay's own input passes; everything else is the viewer's.
    [[nodiscard]] bool replaysOwn() const { return player->delivering(); }

    std::unique_ptr<ReplayPlayer> player;
    eng::RefPtr<ReplayWatchBar> bar;
    bool watching = false;
    bool paused = false;
    int speedIndex = 0;
    std::string trackBefore; // the music playing when the watch began, if any
    SceneTypes returnTo;
    SceneTypes cameFrom = kNoSceneUninitialized; // where returnTo went back to before
};
