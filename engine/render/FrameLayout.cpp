/*
 * Decides whether a frame can be drawn small and magnified, and maps output pixels to that canvas.
 * Roots that do not qualify keep magnification 1 at full output size.
 */
#include "render/FrameLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The bound keeps values where a float holds whole numbers exactly and fits an int.
bool isWhole(float v) { return std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e7f; }

// The canvas start along one axis: the root's position modulo k says where
// canvas pixel boundaries fall on the output.
void placeAxis(int k, float rootOffset, int outputSize, int& origin, int& size)
{
    const int offset = int(rootOffset);
    // C++ remainders keep the sign, so k is added to bring negative offsets into 0..k-1.
    const int remainder = ((offset % k) + k) % k;
    origin = remainder == 0 ? 0 : remainder - k;
    // Rounds up to cover the far edge: k = 4, offset 10 and output 800 give origin -2 and size
    // 201, reaching pixel 802.
    size = (outputSize - origin + k - 1) / k;
}

} // namespace

FrameLayout FrameLayout::choose(const AffineTransform& root, int outputWidth, int outputHeight)
{
    FrameLayout layout;
    layout.width = std::max(outputWidth, 0);
    layout.height = std::max(outputHeight, 0);
    const bool magnifies = root.b == 0 && root.c == 0 && root.a == root.d && isWhole(root.a) && root.a >= 2 &&
                           root.a <= float(kMaxMagnification) && isWhole(root.tx) && isWhole(root.ty);
    if (!magnifies || outputWidth <= 0 || outputHeight <= 0) return layout;
    layout.magnification = int(root.a);
    placeAxis(layout.magnification, root.tx, outputWidth, layout.originX, layout.width);
    placeAxis(layout.magnification, root.ty, outputHeight, layout.originY, layout.height);
    return layout;
}

// With k = 4 and origin -2, output 0 maps to canvas 0.5.
AffineTransform FrameLayout::outputToCanvas() const
{
    const float inverse = 1.0f / float(magnification);
    return {inverse, 0, 0, inverse, -float(originX) * inverse, -float(originY) * inverse};
}

} // namespace eng
