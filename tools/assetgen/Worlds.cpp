/*
 * Paints planets and starry skies pixel by pixel into a given image. paint shades a sphere for the
 * requested kind and then lays surface details over it, often reading back the shaded colour to
 * decide what to change, so the order of its steps matters. Randomness comes from seeds, derived
 * from the kind in paint and passed in for stars, so the same arguments give the same pattern.
 */
#include "Worlds.h"

#include "Noise.h"
#include "Shade.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace worlds {

namespace {

// Shared by every sphere below, so that all worlds are lit from the same side.
constexpr float kLightX = -0.6f, kLightY = -0.6f;

void craters(Image& c, float cx, float cy, float r, const Palette& p, unsigned seed)
{
    Rng rng(seed);
    // A radius of 20 gives 7 craters; small moons still get 3.
    const int n = std::max(3, int(r * 0.35f));
    for (int i = 0; i < n; ++i) {
        // The square root spreads craters evenly over the area; a plain random distance would
        // crowd them at the centre.
        const float a = rng.range(0.0f, 6.2832f), d = std::sqrt(rng.unit()) * r * 0.8f;
        const float px = cx + std::cos(a) * d, py = cy + std::sin(a) * d;
        const float cr = rng.range(0.06f, 0.16f) * r + 0.6f;
        c.forEachInEllipse(px, py, cr, cr, [&](int x, int y) {
            const Rgba here = c.get(x, y);
            // Skips clear pixels and those at the disc's outer edge, so a crater never breaks the
            // outline.
            if (here.a == 0 || std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) > r - 0.5f) return;
            const float dx = float(x) + 0.5f - px, dy = float(y) + 0.5f - py;
            // The lower right part of a crater is its bright rim and the rest its darker floor.
            const bool rim = dx * 0.7f + dy * 0.7f > cr * 0.35f;
            c.set(x, y, rim ? p["grey3"] : p["grey1"]);
        });
    }
}

// Draws one half of a flat ring: the lower half when front is true, otherwise the upper. Two calls
// with a sphere between them make the ring pass around it.
void ring(Image& c, float cx, float cy, float rx, float ry, float width, const std::vector<Rgba>& cols, bool front)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < 1.0f - width || d > 1.0f) continue;
            if (front != (float(y) + 0.5f >= cy)) continue;
            // Runs from 0 at the inner edge to 1 at the outer. With width 0.42 and d = 0.79, band
            // is 0.5 and picks index 2 of 5 colours; the min catches band = 1, which would index
            // past the end.
            const float band = (d - (1.0f - width)) / width;
            c.set(x, y, cols[std::min(cols.size() - 1, std::size_t(band * float(cols.size())))]);
        }
}

} // namespace

void paint(Image& c, const std::string& kind, float cx, float cy, float r, const Palette& p)
{
    const unsigned seed = noise::hash(kind);
    if (kind == "moon") {
        shade::sphere(c, cx, cy, r, r, p.ramp("moon"), kLightX, kLightY, 0.1f, [&](float u, float v) {
            return (noise::fractal(u * 2.2f + 5, v * 2.2f + 5, seed, 3) - 0.5f) * 0.5f;
        });
        craters(c, cx, cy, r, p, seed);
    } else if (kind == "mars") {
        shade::sphere(c, cx, cy, r, r, p.ramp("mars"), kLightX, kLightY, 0.1f, [&](float u, float v) {
            return (noise::fractal(u * 2.5f + 9, v * 2.5f + 2, seed, 3) - 0.5f) * 0.6f;
        });
        // The polar cap's ellipse reaches 1.02 r above the centre, slightly beyond the disc, hence
        // the test for opaque pixels.
        c.forEachInEllipse(cx - r * 0.1f, cy - r * 0.86f, r * 0.38f, r * 0.16f, [&](int x, int y) {
            if (c.opaque(x, y)) c.set(x, y, p["grey4"]);
        });
    } else if (kind == "jupiter") {
        static const char* kBands[] = {"tan",    "brown1",  "yellow3", "orange1", "tan",
                                       "brown2", "yellow3", "brown1",  "tan"};
        shade::sphere(c, cx, cy, r, r, p.ramp("jupiter"), kLightX, kLightY, 0.15f);
        c.forEachInEllipse(cx, cy, r, r, [&](int x, int y) {
            const float v = (float(y) + 0.5f - cy) / r;
            const float turb = (noise::value(float(x) * 0.3f, float(y) * 0.1f, seed) - 0.5f) * 0.12f;
            // Maps v from -1..1 to nine bands, so v = 0 without turbulence gives 4.5 and band 4.
            // Turbulence makes the borders wavy and can push values near the poles out of range,
            // so the index is clamped.
            const int band = std::clamp(int((v + 1 + turb) / 2 * 9), 0, 8);
            const Rgba lit = c.get(x, y);
            // Keep the disc's shading: the bands darken or lighten the lit colour.
            const Rgba b = p[kBands[band]];
            // Colours with a channel sum above 330 take the band colour outright. Darker ones take
            // it only where the dither value is lower: a sum of 180 gives 0.3, and the other
            // pixels keep the sphere's shade.
            const float shadeF = float(lit.r + lit.g + lit.b) / 600.0f;
            if (shadeF > 0.55f || noise::bayer(x, y) < shadeF) c.set(x, y, b);
        });
        c.forEachInEllipse(cx + r * 0.3f, cy + r * 0.35f, r * 0.22f, r * 0.12f,
                           [&](int x, int y) { c.set(x, y, p["red2"]); });
        c.forEachInEllipse(cx + r * 0.3f, cy + r * 0.35f, r * 0.12f, r * 0.06f,
                           [&](int x, int y) { c.set(x, y, p["red3"]); });
        // The dithered shadow at the lower right comes last so that it also falls on the red spot.
        c.forEachInEllipse(cx, cy, r, r, [&](int x, int y) {
            const float u = (float(x) + 0.5f - cx) / r, v = (float(y) + 0.5f - cy) / r;
            if (u * 0.7f + v * 0.7f > 0.55f + noise::bayer(x, y) * 0.3f) c.set(x, y, p["brown0"]);
        });
    } else if (kind == "saturn") {
        const std::vector<Rgba> rings = {p["brown2"], p["tan"], p["yellow2"], p["tan"], p["yellow3"]};
        // The far half is drawn before the sphere, which covers its middle, and the near half
        // after it.
        ring(c, cx, cy, r * 1.95f, r * 0.5f, 0.42f, rings, false);
        shade::sphere(c, cx, cy, r, r, p.ramp("saturn"), kLightX, kLightY, 0.12f,
                      [&](float, float v) { return std::sin(v * 9.0f) * 0.08f; });
        ring(c, cx, cy, r * 1.95f, r * 0.5f, 0.42f, rings, true);
        c.forEachInEllipse(cx, cy, r * 1.95f * 0.72f, r * 0.5f * 0.72f, [&](int x, int y) {
            // True for pixels outside the disc; only those on it are recoloured.
            const bool behind = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) > r;
            if (float(y) + 0.5f >= cy && !behind && c.get(x, y) == p["yellow3"]) c.set(x, y, p["tan"]);
        });
    } else if (kind == "uranus") {
        shade::sphere(c, cx, cy, r, r, p.ramp("uranus"), kLightX, kLightY, 0.15f,
                      [&](float u, float) { return std::sin(u * 7.0f) * 0.04f; });
        Image rings(c.width(), c.height());
        // This colour only marks the ring's pixels; the visible one is set below. Left of the
        // centre, pixels within the disc are left out, so the ring seems to pass behind the planet
        // there.
        rings.strokeEllipse(cx, cy, r * 0.45f, r * 1.35f, p["cyan3"]);
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (rings.opaque(x, y) &&
                    (float(x) + 0.5f > cx || std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) > r))
                    c.set(x, y, p["cyan2"]);
    } else if (kind == "neptune") {
        shade::sphere(c, cx, cy, r, r, p.ramp("neptune"), kLightX, kLightY, 0.12f, [&](float u, float v) {
            // The noise changes faster along v than along u, which stretches it into horizontal
            // streaks.
            return (noise::fractal(u * 1.5f, v * 4.0f + 3, seed, 2) - 0.5f) * 0.3f;
        });
        c.forEachInEllipse(cx - r * 0.2f, cy + r * 0.2f, r * 0.2f, r * 0.11f,
                           [&](int x, int y) { c.set(x, y, p["blue0"]); });
        // The extra half pixel keeps the thin cloud from vanishing on small discs: r = 4 gives a
        // half height of 0.7.
        c.forEachInEllipse(cx + r * 0.1f, cy - r * 0.3f, r * 0.35f, r * 0.05f + 0.5f,
                           [&](int x, int y) { c.set(x, y, p["white"]); });
    } else if (kind == "beyond") {
        shade::sphere(c, cx, cy, r, r, p.ramp("beyond"), kLightX, kLightY, 0.15f);
        c.forEachInEllipse(cx, cy, r, r, [&](int x, int y) {
            const float u = (float(x) + 0.5f - cx) / r, v = (float(y) + 0.5f - cy) / r;
            const float a = std::atan2(v, u), d = std::sqrt(u * u + v * v);
            // Three times the angle makes three arms, and the distance term winds them into
            // spirals. The factor must stay whole, or a seam would show where atan2 jumps by a
            // full turn.
            const float swirl = std::sin(a * 3 + d * 9 + noise::value(u * 3, v * 3, seed) * 2);
            if (swirl > 0.82f)
                c.set(x, y, p["pink2"]);
            else if (swirl > 0.6f && noise::bayer(x, y) > 0.5f)
                c.set(x, y, p["pink1"]);
        });
    } else if (kind == "earth") {
        shade::sphere(c, cx, cy, r, r, p.ramp("earth"), kLightX, kLightY, 0.12f);
        c.forEachInEllipse(cx, cy, r, r, [&](int x, int y) {
            const float u = (float(x) + 0.5f - cx) / r, v = (float(y) + 0.5f - cy) / r;
            const float land = noise::fractal(u * 3.6f + 11, v * 3.6f + 4, seed, 4);
            const float cloud = noise::fractal(u * 4 + 1, v * 6 + 8, seed + 5, 2);
            const Rgba here = c.get(x, y);
            // The sphere's own blue0 marks the night side, so it is read before anything
            // overwrites it; land and clouds then use darker colours there.
            const bool dark = here == p["blue0"];
            // Tested before land, so clouds cover it.
            if (cloud > 0.68f)
                c.set(x, y, p[dark ? "grey2" : "white"]);
            else if (land > 0.55f)
                c.set(x, y, p[dark ? "green0" : land > 0.65f ? "green2" : "green1"]);
        });
    } else {
        // Reached before any drawing, so the image is unchanged when this throws.
        throw std::runtime_error("unknown world " + kind);
    }
}

void stars(Image& c, const Palette& p, unsigned seed, float density, bool bright)
{
    Rng rng(seed);
    // Density is stars per thousand pixels: 200 by 100 pixels at density 2 gives 40.
    const int n = int(float(c.width() * c.height()) * density / 1000.0f);
    for (int i = 0; i < n; ++i) {
        const int x = rng.range(0, c.width() - 1), y = rng.range(0, c.height() - 1);
        // One draw decides both colour and glow, so adding or moving a draw would change the whole
        // sky for a given seed.
        const float kind = rng.unit();
        const char* col = bright ? (kind < 0.5f    ? "white"
                                    : kind < 0.75f ? "cyan3"
                                    : kind < 0.9f  ? "yellow3"
                                                   : "violet3")
                                 : (kind < 0.6f   ? "grey1"
                                    : kind < 0.9f ? "grey2"
                                                  : "blue2");
        if (c.opaque(x, y) && c.get(x, y).a == 255 && !bright) {
            c.set(x, y, p[col]);
            continue;
        }
        c.set(x, y, p[col]);
        // Values below 0.08 also fall in the white range, so only white stars get the blue cross,
        // about 8 in 100.
        if (bright && kind < 0.08f) {
            c.set(x - 1, y, p["blue2"]);
            c.set(x + 1, y, p["blue2"]);
            c.set(x, y - 1, p["blue2"]);
            c.set(x, y + 1, p["blue2"]);
        }
    }
}

} // namespace worlds
