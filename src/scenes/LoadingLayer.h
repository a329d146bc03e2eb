// The logo screen. It loads the localised sprite sheet into the sprite-frame
// cache, shows "Logo.png" for 1 s and fades it out over 0.5 s, plays the
// logo jingle straight through the audio engine (when sounds are on), and at
// 1.6 s leaves: back into the game at the stored restart point when stored
// "GameOver" is false, to the story otherwise. Taps are ignored.
#pragma once

#include "core/Layer.h"

class LoadingLayer : public eng::Layer {
  public:
    static constexpr const char* kLogoSound = "sfx_logo.wav";
    static constexpr int kLogoZ = 1;
    static constexpr float kLogoSeconds = 1.0f;
    static constexpr float kLogoFadeSeconds = 0.5f;
    static constexpr float kLeaveSeconds = 1.6f;

    static eng::RefPtr<LoadingLayer> create();
    bool init() override;

    // One-shot at 1.6 s.
    void gotoStoryScene(float dt = 0);

  private:
    // Restores the stored restart point into GameManager; false (nothing
    // restored) when no game was left in progress or the point names no
    // level of the game.
    static bool restoreSavedGame();
};
