// Level pictures: the area's world seen ever closer (levels 1-3), the
// ground strips of the boss levels, the asteroid fields and the vortex
// beyond.
#include "Noise.h"
#include "PainterRegistry.h"
#include "Painters.h"
#include "Shade.h"
#include "Worlds.h"

#include <algorithm>
#include <cmath>

namespace {

// Pushes a picture back into the scenery: colours drawn towards their own
// grey and darkened (less contrast, less light), and the rim darker still so
// the disc fades into the sky instead of ending on a hard edge.
void asBackdrop(Image& c)
{
    Image out = c;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const Rgba p = c.get(x, y);
            if (p.a == 0) continue;
            bool rim = false;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                rim = rim || !c.opaque(x + dx, y + dy);
            const float grey = (float(p.r) + float(p.g) + float(p.b)) / 3.0f, light = rim ? 0.4f : 0.62f;
            const auto pull = [&](std::uint8_t v) { return std::uint8_t((float(v) * 0.7f + grey * 0.3f) * light); };
            out.set(x, y, {pull(p.r), pull(p.g), pull(p.b), p.a});
        }
    c = std::move(out);
}

void planet(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const std::string kind = recipe.param("kind");
    static constexpr float kApproach[] = {1.0f, 0.5f, 0.72f, 0.97f};
    const float scale = kApproach[std::clamp(recipe.index, 0, 3)];
    const float room =
        kind == "saturn" ? float(c.width()) / 2 / 1.95f : float(std::min(c.width(), c.height())) / 2 - 0.5f;
    worlds::paint(c, kind, float(c.width()) / 2, float(c.height()) / 2, room * scale, ctx.palette);
    if (recipe.param("backdrop", "0") == "1") asBackdrop(c);
}

struct Ground {
    const char* ramp;
    float roughness; // hill height in points
    float detail;    // features per point along the horizon
};

// The last line also serves any kind not named above it. surface() tests the kind text again, so
// such a kind gets Neptune's ramp and hills but not its patches.
Ground groundOf(const std::string& kind)
{
    if (kind == "moon") return {"moon", 14, 0.03f};
    if (kind == "mars") return {"mars", 22, 0.05f};
    if (kind == "jupiter") return {"jupiter", 8, 0.02f};
    if (kind == "saturn") return {"saturn", 4, 0.01f};
    if (kind == "uranus") return {"uranus", 10, 0.015f};
    return {"neptune", 18, 0.06f};
}

// A strip of ground along the bottom edge: a rough horizon, shaded by depth
// and textured per world (craters, rocks, cloud bands, rings, ice).
void surface(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const std::string kind = recipe.param("kind");
    const Ground g = groundOf(kind);
    const std::vector<Rgba>& ramp = p.ramp(g.ramp);
    // The seed comes from the picture's name alone, so renaming a picture changes its terrain.
    const unsigned seed = noise::hash(recipe.name);
    const float base = float(c.height()) - 30.0f;
    for (int x = 0; x < c.width(); ++x) {
        const float hill = noise::fractal(float(x) * g.detail, 0.5f, seed, 4);
        // Rows count downwards, so subtracting raises the ground: on Mars a hill of 0.85 lifts it
        // 0.5 * 22 = 11 points above base, and a value under 0.35 sinks it below.
        const int top = int(base - (hill - 0.35f) * g.roughness);
        for (int y = std::max(0, top); y < c.height(); ++y) {
            // The extra 1 keeps the depth below 1. With top 50 and height 80 it runs from 0 to 29
            // / 31, so the light falls from 0.85 to about 0.29 before texture.
            const float depth = float(y - top) / float(c.height() - top + 1);
            float light = 0.85f - depth * 0.6f;
            // The sine runs over y and so makes level bands, which the noise bends. Saturn's
            // repeat about every 5 rows, the others' about every 14.
            if (kind == "jupiter" || kind == "saturn" || kind == "uranus")
                light += std::sin(float(y) * (kind == "saturn" ? 1.3f : 0.45f) +
                                  noise::value(float(x) * 0.05f, float(y) * 0.2f, seed) * 3) *
                         0.18f;
            else
                light += (noise::value(float(x) * 0.25f, float(y) * 0.25f, seed + 1) - 0.5f) * 0.3f;
            // This comes after the texture so that the horizon line keeps the brightest ramp
            // entry.
            if (y == top) light = 1.0f;
            c.set(x, y, shade::rampAt(ramp, light, x, y));
        }
    }
    Rng rng(seed);
    if (kind == "moon" || kind == "mars" || kind == "neptune") {
        for (int i = 0; i < 26; ++i) {
            const float x = rng.range(0.0f, float(c.width())), y = rng.range(base + 6, float(c.height()) - 3);
            const float rx = rng.range(2.0f, 8.0f), ry = rx * 0.4f;
            c.forEachInEllipse(x, y, rx, ry, [&](int px, int py) {
                // Patches only recolour ground already painted; near a dip in the horizon they
                // would otherwise spill into the sky.
                if (!c.opaque(px, py)) return;
                // A dark upper half and a light lower half make the patch read as a hollow lit
                // from above.
                const bool lit = float(py) + 0.5f > y;
                c.set(px, py, kind == "neptune" ? p[lit ? "white" : "blue1"] : (lit ? ramp[ramp.size() - 2] : ramp[0]));
            });
        }
    }
}

// Far rocks scattered in a band, denser towards the middle: small, dusty
// and dim, so they never pass for the asteroids that can hit the ship.
void rockField(Image& c, int count, float maxR, unsigned seed, const Palette& p)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const float x = rng.range(maxR, float(c.width()) - maxR);
        const float spread = (rng.unit() + rng.unit() - 1.0f) * 0.5f;
        const float y = float(c.height()) / 2 + spread * (float(c.height()) - 2 * maxR);
        const float r = rng.range(1.5f, maxR) * (rng.unit() < 0.7f ? 0.5f : 1.0f) + 1.0f;
        const std::uint32_t rs = rng.next();
        shade::sphere(c, x, y, r, r * rng.range(0.7f, 1.0f), p.ramp("dust"), -0.6f, -0.6f, 0.3f,
                      [&](float u, float v) { return (noise::value(u * 2 + 4, v * 2 + 4, rs) - 0.5f) * 0.6f; });
    }
}

void belt(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    rockField(c, 60 + recipe.index * 16, 4.0f + float(recipe.index), noise::hash(recipe.name), ctx.palette);
}

void beltIcon(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const std::vector<Rgba>& rock = p.ramp("rock");
    struct Rock {
        float x, y, r;
    };
    // Positions are fixed pixels that do not scale with the canvas; the rocks reach to about x 56
    // and y 50.
    for (const Rock& r :
         {Rock{22, 24, 15}, Rock{44, 16, 9}, Rock{46, 38, 10}, Rock{12, 42, 6}, Rock{32, 46, 4}, Rock{52, 6, 4}})
        shade::sphere(c, r.x, r.y, r.r, r.r * 0.9f, rock, -0.6f, -0.6f, 0.12f, [&](float u, float v) {
            // The noise seed is the same for the whole icon, so adding the rock's centre is what
            // gives each its own texture.
            return (noise::value(u * 2 + r.x, v * 2 + r.y, noise::hash(recipe.name)) - 0.5f) * 0.6f;
        });
    // The outline comes last so that it is made from the finished group of rocks.
    c.outline(p["ink"]);
}

// A violet whirl around a dark heart: the gate of the last area.
void vortex(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const float cx = float(c.width()) / 2, cy = float(c.height()) / 2, R = cx - 1;
    const std::vector<Rgba>& ramp = p.ramp("beyond");
    const unsigned seed = noise::hash(recipe.name);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Stretching dy by 1.6 flattens the whirl: at width 64 it reaches 31 pixels sideways
            // but only about 19 up and down.
            const float dx = float(x) + 0.5f - cx, dy = (float(y) + 0.5f - cy) * 1.6f;
            const float d = std::hypot(dx, dy) / R;
            if (d > 1.0f) continue;
            const float a = std::atan2(dy, dx);
            // Doubling the angle makes two arms, and d * 9 winds them as they run outwards. The
            // jump of atan2 from pi to -pi shifts the sine by two whole turns, so no seam shows.
            const float arm = std::sin(a * 2 - d * 9 + noise::value(dx * 0.05f, dy * 0.05f, seed) * 1.5f);
            // The glow fades to nothing at the rim: on the crest of an arm at d = 0.5 it is 1.0 *
            // 0.5 * 1.4 = 0.7.
            const float glow = (arm * 0.5f + 0.5f) * (1.0f - d) * 1.4f;
            // The heart and its ring are tested before the glow, so the arms cannot cover them.
            // Pixels under the dithered threshold stay as they were, which leaves gaps between the
            // arms.
            if (d < 0.12f) {
                c.set(x, y, p["ink"]);
            } else if (d < 0.16f) {
                c.set(x, y, p["pink2"]);
            } else if (glow > 0.12f + noise::bayer(x, y) * 0.15f) {
                c.set(x, y, shade::rampAt(ramp, glow, x, y));
            }
        }
}

} // namespace

void registerPlanetPainters(PainterRegistry& registry)
{
    // Rows of the picture table refer to these names, so a renamed painter needs its rows changed
    // too.
    registry.add("planet", planet);
    registry.add("surface", surface);
    registry.add("belt", belt);
    registry.add("belt-icon", beltIcon);
    registry.add("vortex", vortex);
}
