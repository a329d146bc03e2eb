// The autopilot's way through the screens around the levels, pressing keys
// as a player at the keyboard would: skip the story, start from the title,
// and on the level select move the highlight to the furthest open level and
// start it (a persistent player who has just lost a game carries on where
// the progress ends). The loading scene, the game-over screen, the tally
// and the ending take no keys and need nothing.
#pragma once

#include "manager/SceneTypes.h"

#include <string>

class LevelSelectLayer;

class MenuPilot {
  public:
    // The key to press now on this scene, or empty for none. Call once per
    // frame; keys come at most every kFramesBetweenKeys frames so every
    // screen has settled before the next one.
    std::string keyFor(SceneTypes scene, const LevelSelectLayer* levelSelect);
    void sceneChanged() { framesSinceKey_ = 0; }

    static constexpr int kFramesBetweenKeys = 20;

    // The furthest open level, (area, level).
    struct LevelNumber {
        int area = 1;
        int level = 1;
    };
    static LevelNumber furthestOpenLevel();
    // The arrow or Return that brings the level select's highlight one step
    // nearer `wanted` from (page 0..7, focused level 0..4, 0 for none).
    static std::string levelSelectKey(int page, int focused, LevelNumber wanted);

  private:
    int framesSinceKey_ = 0;
};
