// A node that draws one sprite frame (a texture rectangle).
// The content size is the frame's size; the anchor point defaults to (0.5, 0.5).
#pragma once

#include "core/Node.h"
#include "render/SpriteFrame.h"

#include <string>

namespace eng {

class Sprite : public Node {
  public:
    static RefPtr<Sprite> create();
    // Null when the frame name is not in the sprite-frame cache.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithTexture(Texture* texture);
    static RefPtr<Sprite> createWithTexture(Texture* texture, Rect rect);

    bool init() override;
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture, Rect rect);

    void setDisplayFrame(SpriteFrame* frame);
    [[nodiscard]] SpriteFrame* getDisplayFrame() const { return frame_.get(); }
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
    // Keeps the current rectangle; a frame set later brings its own texture.
    void setTexture(Texture* texture);
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    void setTextureRect(Rect rect);
    [[nodiscard]] Rect getTextureRect() const { return rect_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    [[nodiscard]] bool isFlipX() const { return flipX_; }
    [[nodiscard]] bool isFlipY() const { return flipY_; }

    void draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity) const override;
    [[nodiscard]] const Sprite* asSprite() const override { return this; }

  protected:
    Sprite();

  private:
    RefPtr<SpriteFrame> frame_;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
};

} // namespace eng
