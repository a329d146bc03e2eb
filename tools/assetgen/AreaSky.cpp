#include "AreaSky.h"

#include "Noise.h"
#include "Shade.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace areasky {

namespace {

// Cloud brightness 0..1 at a pixel; the world's own shape.
using CloudFn = std::function<float(float x, float y, float w, float h, unsigned seed)>;

struct SkyLook {
    CloudFn cloud;
    float stars; // dim stars per 1000 pixels
};

float fbm(float x, float y, unsigned seed, int octaves = 4) { return noise::fractal(x, y, seed, octaves); }

const std::map<std::string, SkyLook>& looks()
{
    static const std::map<std::string, SkyLook> kLooks = {
        // Thin grey wisps on a clear black sky: the Moon has no air.
        {"moon",
         {[](float x, float y, float, float, unsigned s) {
              const float n = fbm(x * 0.02f, y * 0.03f, s);
              return std::max(0.0f, n - 0.45f) * 1.6f;
          },
          7.0f}},
        // Rusty dust drifting on a slant.
        {"mars",
         {[](float x, float y, float, float, unsigned s) {
              const float warp = fbm(x * 0.01f, y * 0.01f, s + 7, 2) * 6.0f;
              return fbm(x * 0.012f + y * 0.008f + warp, y * 0.03f, s) * 1.1f - 0.15f;
          },
          4.0f}},
        // A lane of fine dust across the sky, never rocks.
        {"belt",
         {[](float x, float y, float w, float h, unsigned s) {
              const float lane = y - (h * 0.5f + (x - w * 0.5f) * 0.3f);
              const float band = std::exp(-lane * lane / (2.0f * 22.0f * 22.0f));
              return band * (0.35f + fbm(x * 0.05f, y * 0.05f, s) * 0.75f);
          },
          5.0f}},
        // Broad bands lit by the giant below.
        {"jupiter",
         {[](float x, float y, float, float h, unsigned s) {
              const float turb = fbm(x * 0.015f, y * 0.04f, s, 3) * 3.0f;
              const float bands = 0.5f + 0.5f * std::sin(y * 0.11f + turb);
              return bands * (0.4f + 0.6f * y / h);
          },
          2.5f}},
        // A warm golden haze.
        {"saturn",
         {[](float x, float y, float, float, unsigned s) { return fbm(x * 0.014f, y * 0.02f, s) * 0.9f + 0.05f; },
          3.0f}},
        // Hanging curtains of cyan light.
        {"uranus",
         {[](float x, float y, float, float h, unsigned s) {
              const float sway = fbm(x * 0.01f, y * 0.005f, s + 3, 2) * 8.0f;
              const float curtain = 0.5f + 0.5f * std::sin(x * 0.07f + sway);
              return curtain * fbm(x * 0.03f, y * 0.01f, s) * (1.1f - y / h * 0.6f);
          },
          4.0f}},
        // Long streaks of a fast wind.
        {"neptune",
         {[](float x, float y, float, float, unsigned s) { return fbm(x * 0.006f, y * 0.06f, s) * 1.15f - 0.1f; },
          3.0f}},
        // A slow swirl of strange colour round a far centre.
        {"beyond",
         {[](float x, float y, float w, float h, unsigned s) {
              const float dx = x - w * 0.62f, dy = (y - h * 0.45f) * 1.4f;
              const float a = std::atan2(dy, dx), r = std::hypot(dx, dy);
              const float arms = 0.5f + 0.5f * std::sin(a * 3.0f - r * 0.06f + fbm(x * 0.02f, y * 0.02f, s) * 3.0f);
              return arms * std::clamp(1.3f - r / w * 1.6f, 0.2f, 1.0f);
          },
          4.0f}},
    };
    return kLooks;
}

// t in 0..1 along the ramp, blended between its neighbouring tones in
// four steps. The sky is shown doubled, where an ordered dither between its
// tones reads as rows of dots in the streaks; the tones are close, so the
// steps do not show as bands, and few steps keep the sheet small.
Rgba smoothRamp(const std::vector<Rgba>& ramp, float t)
{
    const float at = std::clamp(t, 0.0f, 1.0f) * float(ramp.size() - 1);
    const std::size_t i = std::min(ramp.size() - 2, std::size_t(at));
    const float f = std::floor((at - float(i)) * 4.0f) / 4.0f;
    const auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return std::uint8_t(std::lround(float(a) + (float(b) - float(a)) * f));
    };
    const Rgba a = ramp[i], b = ramp[i + 1];
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255};
}

// A small far body low in contrast: a round disc lit from the upper left
// in bands of `tones` (dark to light), without dithering, which at the
// sky's doubled size would read as a grid of dots.
void distantBody(Image& c, float cx, float cy, float r, const std::vector<Rgba>& tones)
{
    constexpr float kLx = -0.55f, kLy = -0.6f, kLz = 0.58f;
    for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y)
        for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
            const float u = (float(x) + 0.5f - cx) / r, v = (float(y) + 0.5f - cy) / r;
            const float d2 = u * u + v * v;
            if (d2 > 1.0f) continue;
            const float light = std::max(0.0f, u * kLx + v * kLy + std::sqrt(1.0f - d2) * kLz);
            const float edge = d2 > 0.72f ? 0.25f : 0.0f;
            const float t = std::clamp(light - edge, 0.0f, 0.999f);
            c.set(x, y, tones[std::size_t(t * float(tones.size()))]);
        }
}

void detail(Image& c, const std::string& world, const Palette& p, const std::vector<Rgba>& ramp, Rgba accent)
{
    const float w = float(c.width()), h = float(c.height());
    if (world == "moon") {
        // The Earth, far behind: blue with a pale cap of cloud on the lit side.
        distantBody(c, w * 0.7f, h * 0.3f, 6, {ramp[3], p["blue0"], p["blue1"], p["blue2"]});
        c.set(int(w * 0.7f) - 2, int(h * 0.3f) - 3, p["grey2"]);
        c.set(int(w * 0.7f) - 1, int(h * 0.3f) - 3, p["grey2"]);
        c.set(int(w * 0.7f) + 1, int(h * 0.3f) + 1, p["green1"]);
    } else if (world == "mars") {
        distantBody(c, w * 0.3f, h * 0.3f, 3.5f, {ramp[2], ramp[3], accent, p["brown1"]});
    } else if (world == "jupiter") {
        distantBody(c, w * 0.68f, h * 0.3f, 4, {ramp[2], ramp[3], accent, p["brown2"]});
        distantBody(c, w * 0.3f, h * 0.66f, 2.5f, {ramp[3], accent, p["grey1"]});
    } else if (world == "saturn") {
        // The far arc of the rings across the sky: one quiet line, two
        // points thick where it runs flattest.
        for (int x = 0; x < c.width(); ++x) {
            const float t = (float(x) - w * 0.5f) / (w * 0.9f);
            const int y = int(h * 0.72f - (1.0f - t * t) * h * 0.3f);
            c.set(x, y, ramp[3]);
            if (std::abs(t) < 0.3f) c.set(x, y + 1, ramp[2]);
        }
    } else if (world == "neptune") {
        // The Sun, no more than a bright star this far out: a pale point in
        // a small cross of glow.
        const int sx = int(w * 0.3f), sy = int(h * 0.3f);
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            c.set(sx + dx, sy + dy, accent);
        c.set(sx - 2, sy, ramp[3]);
        c.set(sx + 2, sy, ramp[3]);
        c.set(sx, sy, p["yellow3"]);
    } else if (world == "beyond") {
        // The glowing heart of the swirl, brightest at its centre.
        const float sx = w * 0.62f, sy = h * 0.45f;
        c.forEachInEllipse(sx, sy, 3.5f, 2.2f, [&](int x, int y) { c.set(x, y, ramp[3]); });
        c.forEachInEllipse(sx, sy, 2.2f, 1.2f, [&](int x, int y) { c.set(x, y, accent); });
        c.set(int(sx), int(sy), p["violet2"]);
    }
}

} // namespace

void paint(Image& c, const std::string& world, const Palette& p)
{
    const auto look = looks().find(world);
    if (look == looks().end()) throw std::runtime_error("no sky for " + world);
    const std::vector<Rgba>& ramp = p.ramp("sky-" + world);
    const Rgba accent = p["sky-" + world + "-detail"];
    const unsigned seed = noise::hash("sky-" + world);
    const float w = float(c.width()), h = float(c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float t = std::clamp(look->second.cloud(float(x), float(y), w, h, seed), 0.0f, 1.0f);
            c.set(x, y, smoothRamp(ramp, t * 0.92f));
        }
    detail(c, world, p, ramp, accent);
    Rng rng(seed + 1);
    const int n = int(w * h * look->second.stars / 1000.0f);
    for (int i = 0; i < n; ++i) {
        const int x = rng.range(0, c.width() - 1), y = rng.range(0, c.height() - 1);
        c.set(x, y, rng.unit() < 0.8f ? accent : p["grey2"]);
    }
}

} // namespace areasky
