/*
 * Chooses the scale and offsets that place a field in a window, then maps points between the two
 * with them. The two mappings undo each other, apart from float rounding.
 */
#include "render/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool fits(Size window, Size field, float scale)
{
    return field.width * scale <= window.width + WindowFit::kSlack &&
           field.height * scale <= window.height + WindowFit::kSlack;
}

int rounded(float pixels) { return int(std::lround(pixels)); }

} // namespace

WindowFit WindowFit::choose(Size window, Size field)
{
    WindowFit fit;
    // An empty window or field keeps the defaults, whose scale of 1 leaves windowToField a divisor
    // other than zero.
    if (window.width <= 0 || window.height <= 0 || field.width <= 0 || field.height <= 0) return fit;
    const float ratio = std::min(window.width / field.width, window.height / field.height);
    // The ratio may land a hair below a whole number that does fit.
    float scale = std::floor(ratio) + 1;
    // For an 800 x 600 window and a 320 x 240 field the ratio is 2.5: 3 is tried and fails, 2
    // fits, giving 640 x 480 at offsets 80 and 60.
    while (scale >= 1 && !fits(window, field, scale))
        scale -= 1;
    fit.scale = scale >= 1 ? scale : ratio;
    // The upper bound keeps the offsets below from going negative.
    fit.width = std::clamp(rounded(field.width * fit.scale), 1, rounded(window.width));
    fit.height = std::clamp(rounded(field.height * fit.scale), 1, rounded(window.height));
    fit.offsetX = (rounded(window.width) - fit.width) / 2;
    fit.offsetY = (rounded(window.height) - fit.height) / 2;
    return fit;
}

Rect WindowFit::shownRect() const { return {{float(offsetX), float(offsetY)}, {float(width), float(height)}}; }

Vec2 WindowFit::windowToField(Vec2 window) const
{
    return {(window.x - float(offsetX)) / scale, (window.y - float(offsetY)) / scale};
}

Vec2 WindowFit::fieldToWindow(Vec2 field) const
{
    return {field.x * scale + float(offsetX), field.y * scale + float(offsetY)};
}

} // namespace eng
