// Full-screen backdrops: the two star layers of every level, the far sky of
// each area, the title background and the game-over picture.
#include "AreaSky.h"
#include "Noise.h"
#include "PainterRegistry.h"
#include "Painters.h"
#include "Shade.h"
#include "Worlds.h"

#include <cmath>
#include <stdexcept>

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

// Space-BG-1.png .. Space-BG-8.png: the sky of areas 1..8.
void areaSky(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    static const char* const kWorlds[] = {"moon", "mars", "belt", "jupiter", "saturn", "uranus", "neptune", "beyond"};
    if (recipe.index < 1 || recipe.index > 8) throw std::runtime_error("areas run from 1 to 8");
    areasky::paint(c, kWorlds[recipe.index - 1], ctx.palette);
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

void gameOverBackground(Image& c, const PictureRecipe&, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    c.fill(p["space0"]);
    worlds::stars(c, p, noise::hash("gameover-stars"), 5.0f, false);
    worlds::paint(c, "mars", 170, 122, 70, p);
    // A lone helmet drifting away, and the broken wing of a ship.
    shade::sphere(c, 62, 52, 11, 11, p.ramp("hull"), -0.6f, -0.6f, 0.2f);
    c.fillRect(55, 48, 12, 6, p["orange1"]);
    c.fillRect(56, 49, 4, 2, p["yellow3"]);
    c.line(70, 45, 78, 38, p["grey2"]);
    c.fillPolygon({{112, 30}, {140, 24}, {146, 34}, {120, 40}}, p["grey2"]);
    c.fillPolygon({{112, 30}, {140, 24}, {142, 28}, {116, 33}}, p["grey3"]);
    c.fillRect(128, 30, 8, 2, p["blue1"]);
    c.set(30, 20, p["grey3"]);
    c.set(95, 70, p["grey3"]);
    c.set(100, 66, p["grey2"]);
}

} // namespace

void registerSpacePainters(PainterRegistry& registry)
{
    registry.add("starfield", starfield);
    registry.add("area-sky", areaSky);
    registry.add("title-bg", titleBackground);
    registry.add("gameover-bg", gameOverBackground);
}
