// Where a frame is drawn before it reaches the output.
//
// A scene root that only magnifies by a whole number k (uniform scale k, no
// rotation, a whole-pixel position) is drawn at play-field resolution into a
// canvas of 1/k the output size, which is then magnified k times with
// nearest-neighbour sampling: pixel art stays crisp, the screen shows the
// same pixels a render target of the play field holds, and drawing costs
// k x k times less. Any other root is drawn at output resolution (k = 1).
#pragma once

#include "core/Geometry.h"

namespace eng {

struct FrameLayout {
    static constexpr int kMaxMagnification = 64;

    int magnification = 1;
    // Output pixel (y up) of the canvas's bottom-left corner; -k < origin <= 0.
    int originX = 0, originY = 0;
    // Canvas size in its own pixels; magnified, it covers the whole output.
    int width = 0, height = 0;

    static FrameLayout choose(const AffineTransform& rootToParent, int outputWidth, int outputHeight);
    // Output pixels (y up) -> canvas pixels (y up).
    [[nodiscard]] AffineTransform outputToCanvas() const;
    constexpr bool operator==(const FrameLayout&) const = default;
};

} // namespace eng
