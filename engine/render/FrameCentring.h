// Where the browser shows a frame on the page. A scene whose root magnifies
// its content (the play field) to less than the page in a direction is
// moved to the middle in that direction, and only the magnified content is
// shown there, with black bars on both sides; in a direction where it fills
// or overflows the page it stays as it is drawn. The magnification itself is
// the scene's own whole-number scale, chosen for the page's size.
#pragma once

#include "core/Geometry.h"

namespace eng {

struct FrameCentring {
    // Output pixels the frame moves right and up.
    int offsetX = 0, offsetY = 0;
    // The part of the frame shown, in output pixels (y up) before the move.
    int left = 0, bottom = 0, right = 0, top = 0;

    static FrameCentring choose(const AffineTransform& root, Size content, int outputWidth, int outputHeight);
    constexpr bool operator==(const FrameCentring&) const = default;
};

} // namespace eng
