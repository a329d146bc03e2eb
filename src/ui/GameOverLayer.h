// The game-over screen (tag 8500, z-order 160 of the game scene), shown
// after the last ship is lost: game-over music and a full-screen picture for
// 7.0 s, then a fresh game and the title scene. It takes no keys: a player
// still pressing fire when it appears sees it for its whole time.
#pragma once

#include "core/Layer.h"
#include "render/SpriteBatchNode.h"

class GameOverLayer : public eng::Layer {
  public:
    static constexpr int kPictureZ = 120;

    static eng::RefPtr<GameOverLayer> create();
    bool init() override;

    // One-shot, 7.0 s after creation: resets the game and opens the title.
    // The layer hides itself first, so a second call does nothing.
    void tryAgainTap(float dt = 0);

  private:
    eng::SpriteBatchNode* spriteBatch = nullptr; // child
    eng::Size screenSize;
};
