#include "render/FrameCentring.h"

#include <cmath>

namespace eng {

namespace {

struct Span {
    int offset, low, high;
};

// One direction: content drawn over [low, high) of an output `size` wide.
Span centre(float low, float high, int size)
{
    if (!(low >= 0) || !(high <= float(size)) || !(high - low < float(size))) return {0, 0, size};
    const int from = int(std::floor(low)), to = int(std::ceil(high));
    return {int(std::floor((float(size) - float(to) - float(from)) / 2)), from, to};
}

} // namespace

FrameCentring FrameCentring::choose(const AffineTransform& root, Size content, int outputWidth, int outputHeight)
{
    FrameCentring none;
    none.right = outputWidth;
    none.top = outputHeight;
    // Only an upright, unflipped magnification has a rectangle to centre.
    if (content.width <= 0 || content.height <= 0 || root.b != 0 || root.c != 0 || root.a <= 0 || root.d <= 0) {
        return none;
    }
    const Span x = centre(root.tx, root.tx + root.a * content.width, outputWidth);
    const Span y = centre(root.ty, root.ty + root.d * content.height, outputHeight);
    return {x.offset, y.offset, x.low, y.low, x.high, y.high};
}

} // namespace eng
