// The player's shuttle: thrust frames (flame length from the frame's
// index), the intruder and fire variants, the empty-tank sputter, and the
// large side views of the story and the ending.
#include "Noise.h"
#include "PainterRegistry.h"
#include "Painters.h"
#include "PixelMap.h"
#include "Shade.h"

#include <algorithm>
#include <cmath>

namespace {

// 13 x 16, nose up; light from the left.
const std::vector<std::string> kShip = {
    "......k......", ".....kwk.....", ".....kwk.....", "....kwgdk....", "....kwcdk....", "....kcCck....",
    "...kwgcgdk...", "...kwgggdk...", "..kbwgggdbk..", ".kbbwgggdbbk.", "kbbbwgggdbbbk", "kbbrwgggdrbbk",
    "kbkkwgggdkkbk", "kk..kwgdk..kk", "....kdddk....", ".....kok.....",
};
constexpr int kBodyTop = 5;

pixelmap::Legend shipLegend(const std::string& variant)
{
    if (variant == "intruded")
        return {{'k', "ink"},   {'w', "white"},   {'g', "grey3"}, {'d', "grey2"},  {'c', "violet2"},
                {'C', "pink2"}, {'b', "violet1"}, {'r', "pink2"}, {'o', "orange2"}};
    if (variant == "fire")
        return {{'k', "red0"},  {'w', "yellow3"}, {'g', "red3"},    {'d', "red2"},   {'c', "yellow2"},
                {'C', "white"}, {'b', "red1"},    {'r', "yellow2"}, {'o', "yellow2"}};
    if (variant == "dim")
        return {{'k', "ink"},   {'w', "grey3"}, {'g', "grey2"}, {'d', "grey1"}, {'c', "cyan0"},
                {'C', "cyan1"}, {'b', "blue0"}, {'r', "red0"},  {'o', "grey1"}};
    return {{'k', "ink"},   {'w', "white"}, {'g', "grey3"}, {'d', "grey2"},  {'c', "cyan1"},
            {'C', "cyan3"}, {'b', "blue1"}, {'r', "red2"},  {'o', "orange2"}};
}

void ship(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const std::string variant = recipe.param("variant", "normal");
    pixelmap::paint(c, kShip, shipLegend(variant), p, 0, kBodyTop);
    // Flame: up to 5 rows under the nozzle, 0 at index 1000, 5 at 1100.
    const int thrust = std::max(0, recipe.index - 1000);
    const int len = int(std::lround(float(thrust) / 100.0f * 5.0f));
    const int top = kBodyTop + int(kShip.size());
    for (int i = 0; i < len; ++i) {
        const bool tip = i == len - 1;
        const Rgba core = p[tip ? "orange2" : "yellow3"];
        const Rgba rim = p[tip ? "red2" : "orange2"];
        c.set(6, top + i, core);
        if (i < len - 1 || len == 1) {
            c.set(5, top + i, rim);
            c.set(7, top + i, rim);
        }
    }
}

// The tank runs dry: the lights die, smoke puffs out and the ship
// dissolves in an ordered dither over the last frames.
void shipFuel(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    pixelmap::paint(c, kShip, shipLegend(recipe.index <= 2 ? "normal" : "dim"), p, 0, kBodyTop);
    const float gone = std::max(0.0f, float(recipe.index - 3) / 3.0f);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.opaque(x, y) && noise::bayer(x, y) < gone) c.set(x, y, kClear);
    const int puff = recipe.index % 2;
    c.fillCircle(6.5f + (puff ? 1.0f : -1.0f), float(kBodyTop + 17 + recipe.index / 2),
                 1.6f + 0.3f * float(recipe.index % 3), p[recipe.index < 5 ? "grey3" : "grey2"]);
}

// Side view of the shuttle, nose right, 124 x 40; the main nozzle sits at
// (12, 13) so that it is 50 points left of and 7 above the centre.
void shipCloseup(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const bool lights = recipe.param("lights", "0") == "1";
    const bool flame = recipe.param("flame", "0") == "1";
    Image hull(c.width(), c.height());
    // Fuselage, nose cone, tail fin and lower wing.
    hull.fillPolygon({{14, 8}, {84, 7}, {104, 10}, {118, 16}, {121, 20}, {112, 24}, {88, 27}, {14, 27}}, p["grey3"]);
    hull.fillPolygon({{16, 8}, {30, 1}, {42, 1}, {46, 8}}, p["grey3"]);
    hull.fillPolygon({{34, 26}, {72, 26}, {60, 36}, {30, 36}}, p["grey2"]);
    hull.fillRect(10, 9, 6, 9, p["grey1"]);
    hull.fillRect(10, 19, 6, 7, p["grey1"]);
    shade::bevel(hull, p["white"], p["grey1"]);
    hull.outline(p["ink"]);
    c.blit(hull, 0, 0);
    // Cockpit glass, stripes, hatch and windows.
    c.fillPolygon({{86, 9}, {102, 11}, {110, 16}, {92, 16}}, p["cyan1"]);
    c.fillPolygon({{90, 10}, {101, 12}, {104, 14}, {93, 14}}, p["cyan3"]);
    c.fillRect(18, 20, 96, 2, p["blue1"]);
    c.fillRect(18, 22, 92, 1, p["red2"]);
    c.strokeRect(50, 11, 10, 9, p["grey1"]);
    for (int i = 0; i < 4; ++i)
        c.fillRect(64 + i * 6, 13, 3, 3, p[lights ? "yellow2" : "grey1"]);
    c.fillRect(32, 3, 6, 3, p["red2"]);
    c.set(43, 30, p[lights ? "green3" : "green1"]);
    c.set(119, 19, p[lights ? "red3" : "red1"]);
    if (flame) {
        c.fillPolygon({{11, 10}, {0, 13.5f}, {11, 17}}, p["orange2"]);
        c.fillPolygon({{11, 11.5f}, {4, 13.5f}, {11, 15.5f}}, p["yellow3"]);
        c.fillPolygon({{11, 20}, {3, 22.5f}, {11, 25}}, p["orange2"]);
        c.fillPolygon({{11, 21.5f}, {6, 22.5f}, {11, 23.5f}}, p["yellow3"]);
    }
}

void closeupFlame(Image& c, const PictureRecipe&, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    c.fillPolygon({{20, 0}, {0, 5}, {20, 10}}, p["red2"]);
    c.fillPolygon({{20, 1}, {4, 5}, {20, 9}}, p["orange2"]);
    c.fillPolygon({{20, 3}, {10, 5}, {20, 7}}, p["yellow3"]);
}

void closeupSmoke(Image& c, const PictureRecipe&, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    Rng rng(noise::hash("closeup-smoke"));
    for (int i = 0; i < 7; ++i)
        c.fillCircle(rng.range(5.0f, 19.0f), rng.range(4.0f, 12.0f), rng.range(2.5f, 4.5f),
                     p[i % 2 ? "grey2" : "grey3"]);
    c.fillRect(18, 5, 6, 6, p["grey1"]);
    c.outline(p["grey1"]);
}

} // namespace

void registerShipPainters(PainterRegistry& registry)
{
    registry.add("ship", ship);
    registry.add("ship-fuel", shipFuel);
    registry.add("ship-closeup", shipCloseup);
    registry.add("closeup-flame", closeupFlame);
    registry.add("closeup-smoke", closeupSmoke);
}
