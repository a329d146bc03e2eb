// Where a finished frame sits in the window.
//
// A scene keeps the play field it was built for even when the window changes
// under it (resize, full screen, another display). Its finished frame, one
// canvas pixel per field point, is magnified by the largest whole number
// that fits the window and centred on whole pixels, leaving black bars. The
// field may be fractional (a field rounded up to cover its window shows only
// the part inside it). A window too small for the field at scale 1 shows the
// whole field shrunk by the exact ratio that fits (a fractional scale,
// sampled nearest-neighbour, so some rows and columns are dropped), centred
// the same way.
//
// Touches and clicks map back through the same placement, so what the player
// points at is what the scene sees.
#pragma once

#include "core/Geometry.h"

namespace eng {

struct WindowFit {
    // Pixels a magnified field may exceed the window by and still fit
    // (rounding of fractional fields).
    static constexpr float kSlack = 0.01f;

    // Window pixels per field point: a whole number >= 1, or below 1 for a
    // window smaller than the field.
    float scale = 1;
    // Window pixel (y up) of the field's bottom-left corner.
    int offsetX = 0, offsetY = 0;
    // The field's size on the window, in whole pixels.
    int width = 0, height = 0;

    // window: drawable pixels; field: the frame in its own pixels (points).
    static WindowFit choose(Size window, Size field);
    // The part of the window the frame covers (y up); the rest is bars.
    [[nodiscard]] Rect shownRect() const;
    // Window pixel (y up) -> field point, and back.
    [[nodiscard]] Vec2 windowToField(Vec2 window) const;
    [[nodiscard]] Vec2 fieldToWindow(Vec2 field) const;
    constexpr bool operator==(const WindowFit&) const = default;
};

} // namespace eng
