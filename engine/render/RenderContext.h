// What nodes draw through. World space is the window in pixels, y up.
#pragma once

#include "core/Geometry.h"
#include "render/Texture.h"

#include <cstdint>

namespace eng {

class RenderContext {
  public:
    virtual ~RenderContext() = default;
    // Draws the texture's source rectangle (pixels, top-left origin) onto the
    // quad (0,0)-(quad.width, quad.height) of node space, mapped by toWorld.
    virtual void drawQuad(const Texture& texture, const Rect& source, Size quad, const AffineTransform& toWorld,
                          std::uint8_t opacity, Color3B tint, bool flipX, bool flipY) = 0;
};

} // namespace eng
