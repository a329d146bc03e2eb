// The title's attract mode: when nobody has touched the title for a while,
// the autopilot plays a level of an area the player has opened (1-1 for a
// new player) with the title's start prompt blinking over it, and the first
// input of the player (a key, a gamepad button, the mouse, a finger) brings
// the title back at once. The show ends by itself, back on the title, when
// its level is won or lost or has run kLongestSeconds.
//
// Nothing of the show outlives it: it plays while GameManager is watching
// (the player's store, records, counters and random state are kept aside
// and come back as they were), and the title it returns to plays the music
// it played before.
//
// The mode is a node kept alive by its scheduled update while it plays.
#pragma once

#include "autopilot/Autopilot.h"
#include "core/Layer.h"
#include "core/Node.h"
#include "input/KeyboardControls.h"
#include "manager/Progress.h"

#include <string>
#include <utility>

class AttractMode : public eng::Node, public eng::KeyListener {
  public:
    static constexpr float kLongestSeconds = 90;
    // Above everything the game scene shows.
    static constexpr int kPromptZ = 100000;
    static constexpr int kPromptTag = 9900;
    // After every other per-frame update: when the show ends by itself,
    // nothing of its scene runs after the player's store is back.
    static constexpr int kUpdatePriority = 1000000;

    // The level the show plays: one of the open levels, picked by `draw`
    // (any number; the same number picks the same level).
    static std::pair<int, int> levelToShow(const Progress& progress, unsigned draw);

    // Starts the show: the game scene is asked for at once. `keysInUse`: the
    // prompt asks for a key rather than a touch.
    static eng::RefPtr<AttractMode> start(bool keysInUse);
    ~AttractMode() override;

    [[nodiscard]] bool isPlaying() const { return playing; }
    [[nodiscard]] std::pair<int, int> getLevel() const { return level; }
    // Ends the show and goes back to the title.
    void stop();

    void update(float dt) override;
    void onKeyDown(const std::string& keyName) override;
    void onPointerMoved(eng::Vec2 world) override;

  private:
    AttractMode() = default;
    void begin(bool keysInUse);
    // The prompt joins the game scene once it runs.
    void showPrompt();
    [[nodiscard]] bool showIsOver() const;

    eng::RefPtr<Autopilot> pilot;
    eng::RefPtr<eng::Layer> prompt;
    std::pair<int, int> level{1, 1};
    std::string trackBefore; // the music playing when the show began
    float seconds = 0;
    bool playing = false;
    bool sceneShown = false; // the game scene has been on screen
};
