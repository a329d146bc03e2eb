// What the attract mode shows over the level it plays: the start prompt
// blinking in the lower third ("TOUCH TO START", or "PRESS ANY KEY" when the
// player last used keys or a gamepad). It takes every finger before anything
// under it and hands the first one to `touched` (the show ends on it), so
// no touch of the player reaches the level's controls.
#pragma once

#include "core/Layer.h"

#include <functional>

class AttractPrompt : public eng::Layer {
  public:
    static constexpr const char* kTouchFrame = "TitleScene-TouchToStartText.png";
    static constexpr const char* kKeyFrame = "Attract-PressAnyKey.png";
    static constexpr float kBlinkSeconds = 0.5f;
    // Ahead of every menu and control of the game scene.
    static constexpr int kTouchPriority = -1000000;

    static eng::RefPtr<AttractPrompt> create(bool keysInUse, std::function<void()> touched);
    bool init(bool keysInUse, std::function<void()> touched);

    bool onTouchBegan(eng::Touch& touch) override;

  private:
    std::function<void()> touched_;
};
