// Full-screen backdrops: the two star layers of every level, the far sky of
// each area, the title background and the game-over picture.
#include "AreaSky.h"
#include "Noise.h"
#include "PainterRegistry.h"
#include "Painters.h"
#include "Shade.h"
#include "Worlds.h"
#include "manager/AreaTable.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The far layer is opaque deep space with faint nebulae and dim stars; the
// near layer holds only bright stars on clear pixels.
void starfield(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const bool far = recipe.param("layer") == "far";
    if (far) {
        const unsigned seed = noise::hash("nebula");
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const float n = noise::fractal(float(x) * 0.012f, float(y) * 0.018f, seed, 4);
                const float v = noise::fractal(float(x) * 0.02f + 40, float(y) * 0.02f, seed + 3, 3);
                const float t = n + noise::bayer(x, y) * 0.06f;
                const char* col = t > 0.7f ? "space2" : t > 0.56f ? "space1" : "space0";
                if (v > 0.78f && t > 0.64f) col = "violet0";
                c.set(x, y, p[col]);
            }
        worlds::stars(c, p, noise::hash("far-stars"), 9.0f, false);
        return;
    }
    worlds::stars(c, p, noise::hash("near-stars"), 1.6f, true);
}

// Space-BG-1.png ...: the sky of each area of the area table.
void areaSky(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const AreaRow* area = AreaTable::find(recipe.index);
    if (area == nullptr) {
        std::string message = "areas run from 1 to ";
        message += std::to_string(AreaTable::kCount);
        throw std::runtime_error(message);
    }
    areasky::paint(c, area->world, ctx.palette);
}

void titleBackground(Image& c, const PictureRecipe&, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float t = float(y) / float(c.height()) + noise::bayer(x, y) * 0.12f;
            c.set(x, y, p[t > 0.8f ? "space2" : t > 0.55f ? "space1" : "space0"]);
        }
    worlds::stars(c, p, noise::hash("title-stars"), 6.0f, true);
    const float cx = float(c.width()) / 2, cy = float(c.height()) + 150, r = 190;
    c.fillCircle(cx, cy, r + 3, p["cyan1"]);
    c.fillCircle(cx, cy, r + 1.5f, p["cyan2"]);
    worlds::paint(c, "earth", cx, cy, r, p);
    worlds::paint(c, "moon", 52, 46, 14, p);
}

// The brightness of a pixel, 0..1, to shade things laid over a lit disc.
float brightness(Rgba c) { return (0.3f * float(c.r) + 0.55f * float(c.g) + 0.15f * float(c.b)) / 255.0f; }

// Mars low in the frame with a thin lit haze on its limb and a polar cap
// that follows the light and frays at its edge.
void gameOverMars(Image& c, const Palette& p, float cx, float cy, float r)
{
    c.forEachInEllipse(cx, cy, r + 2.5f, r + 2.5f, [&](int x, int y) {
        const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
        c.set(x, y, p[dx + dy < -r * 0.6f ? "red3" : "red1"]);
    });
    worlds::paint(c, "mars", cx, cy, r, p);
    const unsigned seed = noise::hash("gameover-cap");
    c.forEachInEllipse(cx - r * 0.12f, cy - r * 0.92f, r * 0.36f, r * 0.14f, [&](int x, int y) {
        if (!c.opaque(x, y) || std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) > r - 0.5f) return;
        const float u = (float(x) + 0.5f - (cx - r * 0.12f)) / (r * 0.36f);
        const float v = (float(y) + 0.5f - (cy - r * 0.92f)) / (r * 0.14f);
        const float fray = noise::fractal(float(x) * 0.25f, float(y) * 0.25f, seed, 2);
        if (u * u + v * v > 0.55f + fray * 0.6f) return;
        const float lit = brightness(c.get(x, y));
        c.set(x, y, p[lit > 0.62f ? "white" : lit > 0.48f ? "grey4" : lit > 0.34f ? "grey3" : "grey2"]);
    });
}

// A disc lit from the upper left in clean bands of `tones` (dark to light)
// with a sharp highlight: a hard shell, where a dithered sphere would look
// dimpled.
void hardShell(Image& c, float cx, float cy, float r, const std::vector<Rgba>& tones)
{
    c.forEachInEllipse(cx, cy, r, r, [&](int x, int y) {
        const float u = (float(x) + 0.5f - cx) / r, v = (float(y) + 0.5f - cy) / r;
        const float z = std::sqrt(std::max(0.0f, 1.0f - u * u - v * v));
        const float light = std::clamp(-0.55f * u - 0.6f * v + 0.58f * z, 0.0f, 0.999f);
        c.set(x, y, tones[std::size_t(light * float(tones.size()))]);
    });
}

// A lost astronaut's helmet tumbling away: a lit shell, a gold visor with
// the sun caught in it, a collar ring and the cut end of its tether.
void driftingHelmet(Image& c, const Palette& p, float cx, float cy)
{
    c.fillCircle(cx, cy, 12.2f, p["ink"]);
    hardShell(c, cx, cy, 11, {p["grey1"], p["grey2"], p["grey3"], p["grey4"], p["white"]});
    // The collar, seen at a slant below the shell.
    c.forEachInEllipse(cx + 2, cy + 9.5f, 8, 3,
                       [&](int x, int y) { c.set(x, y, p[float(x) + 0.5f < cx ? "grey2" : "grey1"]); });
    c.forEachInEllipse(cx + 2, cy + 9, 6, 1.6f, [&](int x, int y) { c.set(x, y, p["grey0"]); });
    // The visor turned towards the light.
    c.forEachInEllipse(cx - 1.5f, cy + 0.5f, 8.6f, 6.6f, [&](int x, int y) { c.set(x, y, p["grey1"]); });
    c.forEachInEllipse(cx - 1.5f, cy + 0.5f, 7.6f, 5.6f, [&](int x, int y) {
        const float u = (float(x) + 0.5f - (cx - 1.5f)) / 7.6f, v = (float(y) + 0.5f - (cy + 0.5f)) / 5.6f;
        const float t = std::clamp(0.5f - 0.45f * u - 0.45f * v, 0.0f, 0.999f);
        static const char* const kVisor[] = {"orange0", "orange1", "yellow1", "yellow2"};
        c.set(x, y, p[kVisor[int(t * 4)]]);
    });
    c.thickLine(cx - 6, cy - 1, cx - 2, cy - 4, 1, p["yellow3"]);
    c.set(int(cx) - 5, int(cy) - 3, p["white"]);
    c.set(int(cx) + 3, int(cy) + 3, p["orange0"]);
    // A lamp on the shell and the tether, cut.
    c.fillRect(int(cx) + 6, int(cy) - 9, 3, 2, p["grey3"]);
    c.set(int(cx) + 7, int(cy) - 10, p["red3"]);
    const int hx = int(cx), hy = int(cy);
    c.line(hx + 9, hy + 8, hx + 14, hy + 13, p["grey2"]);
    c.line(hx + 14, hy + 13, hx + 21, hy + 14, p["grey2"]);
    c.line(hx + 21, hy + 14, hx + 25, hy + 19, p["grey1"]);
}

// The broken wing of the shuttle: lit top skin, dark underside, panel
// seams, the blue stripe of the fleet and a torn, scorched root.
void brokenWing(Image& c, const Palette& p)
{
    const std::vector<Point2> outline = {{110, 31}, {142, 22}, {150, 30}, {146, 36}, {122, 42}, {117, 39}, {113, 41}};
    c.fillPolygon(outline, p["ink"]);
    c.fillPolygon({{111, 31}, {141, 23}, {148, 30}, {145, 35}, {122, 41}, {117, 38}, {114, 40}}, p["grey2"]);
    c.fillPolygon({{111, 31}, {141, 23}, {144, 27}, {114, 34}}, p["grey3"]);
    c.line(112, 31, 140, 24, p["grey4"]);
    c.fillPolygon({{122, 33}, {136, 30}, {137, 32}, {123, 35}}, p["blue1"]);
    c.line(123, 33, 135, 30, p["blue2"]);
    c.line(128, 28, 131, 37, p["grey1"]);
    c.line(138, 25, 141, 34, p["grey1"]);
    for (const auto& [x, y] : {std::pair{118, 35}, {133, 27}, {143, 30}})
        c.set(x, y, p["grey4"]);
    // Scorch and sparks at the torn root.
    c.set(112, 33, p["grey0"]);
    c.set(113, 36, p["grey0"]);
    c.set(111, 35, p["orange2"]);
    c.set(108, 36, p["yellow2"]);
    c.set(106, 38, p["orange1"]);
    // Debris.
    c.fillRect(97, 44, 2, 2, p["grey2"]);
    c.set(97, 44, p["grey3"]);
    c.fillRect(153, 19, 2, 1, p["grey2"]);
    c.set(101, 50, p["grey1"]);
}

void gameOverBackground(Image& c, const PictureRecipe&, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    c.fill(p["space0"]);
    worlds::stars(c, p, noise::hash("gameover-stars"), 5.0f, false);
    worlds::stars(c, p, noise::hash("gameover-stars-b"), 0.6f, true);
    gameOverMars(c, p, 170, 122, 70);
    driftingHelmet(c, p, 60, 50);
    brokenWing(c, p);
}

} // namespace

void registerSpacePainters(PainterRegistry& registry)
{
    registry.add("starfield", starfield);
    registry.add("area-sky", areaSky);
    registry.add("title-bg", titleBackground);
    registry.add("gameover-bg", gameOverBackground);
}
