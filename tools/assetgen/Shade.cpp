/*
 * Turns brightness into ramp colours. sphere() works out the light for each pixel and hands it to
 * rampAt(), which picks one of two neighbouring entries, so shading adds no colours beyond the
 * ramp. bevel() instead recolours the edges of a shape already drawn.
 */
#include "Shade.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace shade {

Rgba rampAt(const std::vector<Rgba>& ramp, float t, int x, int y)
{
    if (ramp.empty()) return kClear;
    const float pos = std::clamp(t, 0.0f, 1.0f) * float(ramp.size() - 1);
    const int base = int(std::floor(pos));
    const float frac = pos - float(base);
    // With 5 entries and t = 0.6, pos is 2.4: pixels whose threshold is below 0.4 take entry 3,
    // the others entry 2.
    const int index = std::min(int(ramp.size()) - 1, base + (frac > noise::bayer(x, y) ? 1 : 0));
    return ramp[std::size_t(index)];
}

void sphere(Image& img, float cx, float cy, float rx, float ry, const std::vector<Rgba>& ramp, float lx, float ly,
            float ambient, const SurfaceFn& surface)
{
    const float lz = 0.65f;
    const float len = std::sqrt(lx * lx + ly * ly + lz * lz);
    img.forEachInEllipse(cx, cy, rx, ry, [&](int x, int y) {
        const float u = (float(x) + 0.5f - cx) / rx, v = (float(y) + 0.5f - cy) / ry;
        // This is the height of a unit sphere over (u, v); the max guards the root against a
        // negative value at the rim.
        const float nz = std::sqrt(std::max(0.0f, 1.0f - u * u - v * v));
        float light = (u * lx + v * ly + nz * lz) / len;
        light = ambient + (1.0f - ambient) * std::max(0.0f, light);
        // The texture may push the light outside 0..1; rampAt() clamps it.
        if (surface) light += surface(u, v);
        img.set(x, y, rampAt(ramp, light, x, y));
    });
}

void bevel(Image& img, Rgba light, Rgba dark)
{
    const Image before = img;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (!before.opaque(x, y)) continue;
            // The dark test comes first, so a line one pixel wide turns dark, not light.
            if (!before.opaque(x + 1, y) || !before.opaque(x, y + 1))
                img.set(x, y, dark);
            else if (!before.opaque(x - 1, y) || !before.opaque(x, y - 1))
                img.set(x, y, light);
        }
}

} // namespace shade
