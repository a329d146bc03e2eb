// An off-screen RGBA8 target of a fixed pixel size with per-channel write
// masks and read-back, drawn in software. Its node draws nothing on screen.
//
//   target->beginWithClear({0, 0, 0, 0});
//   target->setColorMask(true, false, false, true);  target->drawNode(a);
//   target->setColorMask(false, false, true, true);  target->drawNode(b);
//   target->setColorMask(true, true, true, true);
//   target->readPixels(x, y, w, h, buffer);           // rows from the bottom
//   target->end();
//
// drawNode draws the node with its children at the node's position in its
// parent's space (the target's pixel (0, 0) is the parent's point (0, 0)).
// Pixels are covered and sampled by the rule of render/QuadSampler.h, and
// blended as render/SoftwareCanvas.h says: the same pixels the screen shows.
// beginWithClear clears every channel, whatever the mask.
#pragma once

#include "core/Node.h"

#include <cstdint>
#include <vector>

namespace eng {

class RenderTarget : public Node {
  public:
    static RefPtr<RenderTarget> create(int widthPixels, int heightPixels);
    bool init(int widthPixels, int heightPixels);
    void beginWithClear(Color4B clear);
    void setColorMask(bool r, bool g, bool b, bool a);
    void drawNode(const Node* node);
    // Reads w x h pixels whose bottom-left is (x, y); rows from the bottom,
    // 4 bytes each. Pixels outside the target read as zero.
    void readPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& out) const;
    void end();
    [[nodiscard]] int getPixelsWide() const { return width_; }
    [[nodiscard]] int getPixelsHigh() const { return height_; }

    void visit(RenderContext& ctx, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) override;

  private:
    std::uint8_t* pixels();
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_; // empty until first drawn into
    bool mask_[4] = {true, true, true, true};
};

} // namespace eng
