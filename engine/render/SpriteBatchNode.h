// A node meant to hold sprites of one texture. It draws its children like
// any node; the capacity is only a hint for storage.
#pragma once

#include "core/Node.h"
#include "render/Texture.h"

#include <string>

namespace eng {

class SpriteBatchNode : public Node {
  public:
    // Null when the texture file cannot be loaded.
    static RefPtr<SpriteBatchNode> create(const std::string& textureFile, unsigned capacity = 29);
    bool init(const std::string& textureFile, unsigned capacity);
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }

  private:
    RefPtr<Texture> texture_;
};

} // namespace eng
