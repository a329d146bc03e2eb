// A RenderContext that draws into a borrowed RGBA8 buffer (rows from the
// top, straight alpha) on the CPU, with per-channel write masks. The frame
// renderer and render targets both draw through it, so what a render target
// holds is exactly what the screen shows at the same resolution.
//
// Blending is "source over": with a = texel alpha x opacity (0..255),
// colour = (src x a + dst x (255 - a)) / 255 and alpha = a + dst x (255 - a) / 255,
// each rounded to the nearest integer; the tint multiplies the texel's colour.
#pragma once

#include "render/RenderContext.h"

#include <cstdint>

namespace eng {

class QuadSampler;

class SoftwareCanvas : public RenderContext {
  public:
    // The buffer holds width x height pixels of 4 bytes and must outlive the canvas.
    SoftwareCanvas(std::uint8_t* pixels, int width, int height);

    void setColorMask(bool r, bool g, bool b, bool a);
    // Fills every pixel with the colour, whatever the mask.
    void clear(Color4B color);

    // toWorld maps node space to this buffer's pixels, y up from its bottom row.
    void drawQuad(const Texture& texture, const Rect& source, Size quad, const AffineTransform& toWorld,
                  std::uint8_t opacity, Color3B tint, bool flipX, bool flipY) override;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

  private:
    template <bool StraightCopy, bool AxisAligned>
    void drawRows(const QuadSampler& sampler, const Texture& texture, std::uint8_t opacity, Color3B tint,
                  bool sourceInside);

    std::uint8_t* pixels_;
    int width_, height_;
    bool mask_[4] = {true, true, true, true};
};

} // namespace eng
