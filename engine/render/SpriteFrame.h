// A named rectangle of a texture.
#pragma once

#include "render/Texture.h"

#include <string>

namespace eng {

class SpriteFrame : public Ref {
  public:
    // rect is in texture pixels, origin at the picture's top-left corner.
    static RefPtr<SpriteFrame> create(Texture* texture, Rect rect, std::string name = {});
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    [[nodiscard]] Rect getRect() const { return rect_; }
    [[nodiscard]] const std::string& getName() const { return name_; }

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    std::string name_;
};

} // namespace eng
