#include "render/QuadSampler.h"

#include <cmath>
#include <limits>

namespace eng {

namespace {

// Narrows [tMin, tMax] to the t where lo <= slope * t + offset <= hi; a zero
// slope keeps everything or nothing. The caller adds slack for rounding.
void clipLinear(double slope, double offset, double lo, double hi, double& tMin, double& tMax)
{
    if (slope == 0) {
        if (offset < lo || offset >= hi) {
            tMin = 1;
            tMax = 0;
        }
        return;
    }
    double a = (lo - offset) / slope, b = (hi - offset) / slope;
    if (a > b) std::swap(a, b);
    tMin = std::max(tMin, a);
    tMax = std::min(tMax, b);
}

int clampToInt(double v, int lo, int hi)
{
    if (!(v > lo)) return lo; // also NaN
    if (v > hi) return hi;
    return int(v);
}

} // namespace

QuadSampler::QuadSampler(const Rect& source, Size quad, const AffineTransform& toTarget, bool flipX, bool flipY)
    : quadW_(quad.width), quadH_(quad.height), sourceX_(int(source.origin.x)), sourceY_(int(source.origin.y)),
      sourceW_(int(source.size.width)), sourceH_(int(source.size.height)), flipX_(flipX), flipY_(flipY)
{
    const float det = toTarget.a * toTarget.d - toTarget.b * toTarget.c;
    valid_ = sourceW_ > 0 && sourceH_ > 0 && quadW_ > 0 && quadH_ > 0 && det != 0 && std::isfinite(det) &&
             std::isfinite(toTarget.tx) && std::isfinite(toTarget.ty);
    if (!valid_) return;
    inverse_ = toTarget.inverted();
    box_ = toTarget.applyToRect({{0, 0}, quad});
    scaleU_ = float(sourceW_) / quadW_;
    scaleV_ = float(sourceH_) / quadH_;
}

PixelRange QuadSampler::rows(int height) const
{
    if (!valid_ || height <= 0) return {};
    // Centres y + 0.5 inside [minY, maxY], one row of slack either side.
    return {clampToInt(std::floor(double(box_.minY()) - 0.5) - 1, 0, height - 1),
            clampToInt(std::ceil(double(box_.maxY()) - 0.5) + 1, -1, height - 1)};
}

PixelRange QuadSampler::columns(int y, int width) const
{
    if (!valid_ || width <= 0) return {};
    // p.x and p.y are linear in the centre's x along the row; solve both
    // ranges in double, then keep a pixel of slack for the float rounding.
    const double cy = double(y) + 0.5;
    double tMin = -std::numeric_limits<double>::infinity(), tMax = std::numeric_limits<double>::infinity();
    clipLinear(inverse_.a, double(inverse_.c) * cy + inverse_.tx, 0, quadW_, tMin, tMax);
    clipLinear(inverse_.b, double(inverse_.d) * cy + inverse_.ty, 0, quadH_, tMin, tMax);
    if (tMin > tMax) return {};
    return {clampToInt(std::floor(tMin - 0.5) - 1, 0, width - 1), clampToInt(std::ceil(tMax - 0.5) + 1, -1, width - 1)};
}

} // namespace eng
