// The banner that opens every level (tag 8000, z-order 150 of the game
// scene). On creation it stores the level's restart point, clears the
// per-level result flags and starts the area's music; it shows the area's
// planet, title and area-level number on black for 2.0 s, fades them out
// over 0.25 s and removes itself at 2.5 s. The level runs behind it.
//
// Created while the game clock is paused it does none of this: it stays
// empty and is never removed.
#pragma once

#include "core/Layer.h"
#include "render/SpriteBatchNode.h"

class LevelStartLayer : public eng::Layer {
  public:
    static constexpr int kNumberLabelTag = 100;
    static constexpr int kNumberLabelZ = 1000;
    static constexpr int kIconZ = 120;
    static constexpr int kPictureZ = 130;

    static eng::RefPtr<LevelStartLayer> create();
    bool init() override;

    // One-shot, 2.5 s after creation: removes the layer with clean-up.
    void removeLayer(float dt = 0);

  private:
    static void storeRestartPoint();
    void buildBanner(const char* planet, const char* title, int area, int level);

    eng::SpriteBatchNode* spriteBatch = nullptr; // child
    eng::Size screenSize;
};
