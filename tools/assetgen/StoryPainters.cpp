// The five story panels (220 x 110 each) and the enemy fleet that falls
// over panel 102. Panels reuse the game's own sprites (astronauts, the
// shuttle's side view) so the story shows the same things as the game.
#include "Noise.h"
#include "PainterRegistry.h"
#include "Painters.h"
#include "Shade.h"
#include "Worlds.h"

#include <algorithm>
#include <cmath>

namespace {

// Leaving the dither aside, space1 starts at three quarters of the height, which is row 83 of 110.
// The bayer term breaks that border up. The second star pass adds 1 to the seed so that it does
// not repeat the first pattern.
void spaceFill(Image& c, const Palette& p, const char* seedName)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            c.set(x, y, p[float(y) / float(c.height()) + noise::bayer(x, y) * 0.15f > 0.75f ? "space1" : "space0"]);
    worlds::stars(c, p, noise::hash(seedName), 8.0f, false);
    worlds::stars(c, p, noise::hash(seedName) + 1, 1.5f, true);
}

// Two nested one-pixel borders. The scenes call this last, so that it covers art running up to the
// edge.
void frame(Image& c, const Palette& p)
{
    c.strokeRect(0, 0, c.width(), c.height(), p["blue2"]);
    c.strokeRect(1, 1, c.width() - 2, c.height() - 2, p["blue0"]);
}

// Fills a tower from top down to the canvas edge and sets 2 x 2 windows, 4 px apart across and 5
// px down. skipX and skipY name a canvas point whose nearby windows stay dark; the default -1
// matches none of the towers drawn here.
void building(Image& c, int x, int top, int w, const Palette& p, unsigned seed, int skipX = -1, int skipY = -1)
{
    c.fillRect(x, top, w, c.height() - top, p["space2"]);
    c.fillRect(x, top, 1, c.height() - top, p["space3"]);
    Rng rng(seed);
    for (int wy = top + 3; wy < c.height() - 2; wy += 5)
        for (int wx = x + 2; wx < x + w - 3; wx += 4) {
            // Compares window centres with the skip point. For the tower at x 72, top 58 and the
            // point (81, 87), the windows at (78, 86) and (82, 86) go dark, while 74 and 86 are 6
            // px away and stay in play. A dark window draws no random number, so moving the point
            // also changes the pattern of the windows after it.
            const bool dark = std::abs(wx + 1 - skipX) <= 3 && std::abs(wy + 1 - skipY) <= 3;
            c.fillRect(wx, wy, 2, 2, p[dark ? "ink" : rng.unit() < 0.6f ? "yellow2" : "space1"]);
        }
}

// 101: a colony city at night under the Earth. Two windows stay dark where
// the window sprites light up: canvas (81, 87) and (30, 113).
void scene101(Image& c, const Palette& p)
{
    spaceFill(c, p, "story-101");
    worlds::paint(c, "earth", 178, 28, 22, p);
    c.fillEllipse(150, 124, 60, 28, p["space2"]);
    c.fillEllipse(150, 124, 56, 24, p["space1"]);
    building(c, 20, 86, 22, p, 1, 30, 113);
    building(c, 46, 70, 16, p, 2);
    building(c, 72, 58, 20, p, 3, 81, 87);
    building(c, 96, 76, 14, p, 4);
    building(c, 132, 66, 18, p, 5);
    building(c, 160, 82, 26, p, 6);
    // The mast covers rows 50 to 57 and so ends right on the roof at 58; moving that tower means
    // moving the mast and its red tip too.
    c.fillRect(81, 50, 1, 8, p["grey2"]);
    c.set(81, 49, p["red2"]);
    c.fillRect(0, 115, c.width(), 1, p["space2"]);
    // These dark patches must follow the towers, whose walls would otherwise paint over them.
    c.fillRect(28, 112, 4, 3, p["ink"]);
    c.fillRect(79, 86, 4, 3, p["ink"]);
    frame(c, p);
}

// 102: the dark beyond Neptune glows; Neptune (160, 75) and Uranus (119, 48)
// are faded in as their own pictures.
void scene102(Image& c, const Palette& p)
{
    spaceFill(c, p, "story-102");
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Distance from the top right corner, where 1 is 110 px. The colour steps fall at 38.5
            // and 77 px. The bayer test below thins the glow outwards: at d = 0.9 only pixels with
            // a bayer value under about 0.11 are painted.
            const float d = std::hypot(float(x) - 220, float(y) - 0) / 110.0f;
            if (d < 1.0f && (1.0f - d) > noise::bayer(x, y) * 0.9f)
                c.set(x, y, p[d < 0.35f ? "violet2" : d < 0.7f ? "violet1" : "violet0"]);
        }
    c.fillCircle(18, 92, 4, p["yellow3"]);
    c.fillCircle(18, 92, 2.5f, p["white"]);
    frame(c, p);
}

// 103: astronauts drifting among the wreck of a station.
void scene103(Image& c, const Palette& p, const PaintContext& ctx)
{
    spaceFill(c, p, "story-103");
    worlds::paint(c, "earth", 30, 90, 16, p);
    Rng rng(noise::hash("story-103-wreck"));
    for (int i = 0; i < 5; ++i) {
        // Steps of 1.1 radians put five pieces around an ellipse centred on (150, 50). The last
        // sits at 4.4 radians, short of a full turn, so the ring stays open.
        const float a = float(i) * 1.1f;
        const float x = 150 + std::cos(a) * 40, y = 50 + std::sin(a) * 22;
        c.thickLine(x, y, x + rng.range(-14.0f, 14.0f), y + rng.range(-8.0f, 8.0f), 4, p["grey1"]);
        c.thickLine(x, y, x + rng.range(-8.0f, 8.0f), y + rng.range(-5.0f, 5.0f), 2, p["grey2"]);
    }
    // Asking for the sprite paints it first if it is not there yet. That sprite must not depend on
    // this panel in turn, or the builder stops with an error.
    const Image& astronaut = ctx.picture("Astronaut-1001.png");
    struct Drift {
        float x, y, turn;
    };
    for (const Drift& d :
         {Drift{60, 30, 20}, Drift{100, 70, -35}, Drift{140, 28, 70}, Drift{185, 84, -10}, Drift{80, 92, 140}})
        c.blitCentred(astronaut.recentred(20, 20).rotated(d.turn), d.x, d.y);
    frame(c, p);
}

// Paints from back to front: wall plates, ceiling lamps, floor, then the door over them all. The
// floor begins at row 84, and the scenes place their figures and markings by that number.
void hangar(Image& c, const Palette& p, bool doorOpen)
{
    c.fill(p["grey0"]);
    for (int x = 0; x < c.width(); x += 22)
        for (int y = 8; y < 84; y += 19) {
            // Plates are 20 x 18 in a 22 x 19 grid, which leaves thin gaps of bare wall. The two
            // dots sit 2 px in from the left and right sides.
            c.strokeRect(x + 1, y, 20, 18, p["grey1"]);
            c.set(x + 3, y + 2, p["grey2"]);
            c.set(x + 18, y + 2, p["grey2"]);
        }
    c.fillRect(0, 0, c.width(), 8, p["space1"]);
    for (int x = 6; x < c.width(); x += 18)
        c.fillRect(x, 3, 8, 2, p["yellow3"]);
    c.fillRect(0, 84, c.width(), 26, p["grey1"]);
    for (int x = 0; x < c.width(); x += 16)
        c.fillRect(x, 84, 8, 2, p["yellow1"]);
    c.fillRect(0, 86, c.width(), 1, p["grey2"]);
    if (doorOpen) {
        // The sky gets its own image so that its stars cannot spill over the wall. It covers
        // columns 146 to 215 and rows 10 to 83, and the frame drawn next runs one pixel outside
        // that.
        Image sky(70, 74);
        sky.fill(p["space0"]);
        worlds::stars(sky, p, noise::hash("story-105"), 10.0f, true);
        c.blit(sky, 146, 10);
        c.strokeRect(145, 9, 72, 76, p["grey3"]);
        for (int y = 10; y < 84; y += 6)
            c.fillRect(216, y, 4, 3, p["yellow1"]);
    }
}

// 104: the last shuttle in its hangar, crew at work.
void scene104(Image& c, const Palette& p, const PaintContext& ctx)
{
    hangar(c, p, false);
    c.blit(ctx.picture("Ship-Closeup-Right.png"), 48, 46);
    for (const int x : {30, 186}) {
        // A body of 12 rows from 72 ends at row 83, so the figure stands on the floor.
        c.fillRect(x, 72, 4, 12, p["orange1"]);
        c.fillCircle(float(x) + 2, 69, 2.5f, p["white"]);
    }
    frame(c, p);
}

// 105: the hangar door stands open to space; the shuttle (its own picture,
// at (107, 78)) flies out to the right.
void scene105(Image& c, const Palette& p)
{
    hangar(c, p, true);
    // The last mark starts at 128, which keeps the row clear of the door frame at 145.
    for (int x = 20; x < 140; x += 12)
        c.fillRect(x, 94, 6, 2, p["green3"]);
    frame(c, p);
}

void story(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // A recipe without a scene number gets 101. A number outside 101 to 105 paints nothing, and
    // the builder then rejects the picture as empty.
    const int scene = recipe.intParam("scene", 101);
    if (scene == 101) scene101(c, p);
    if (scene == 102) scene102(c, p);
    if (scene == 103) scene103(c, p, ctx);
    if (scene == 104) scene104(c, p, ctx);
    if (scene == 105) scene105(c, p);
}

void fleet(Image& c, const PictureRecipe&, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    struct Ship {
        float x, y, s;
    };
    // Each ship is a position and a scale that multiplies all its radii and offsets; at 0.8 the
    // hull radii are 7.2 and 2.8.
    for (const Ship& s : {Ship{50, 30, 1.0f}, Ship{30, 20, 0.8f}, Ship{70, 20, 0.8f}, Ship{14, 10, 0.6f},
                          Ship{86, 10, 0.6f}, Ship{50, 10, 0.55f}}) {
        c.fillEllipse(s.x, s.y, 9 * s.s, 3.5f * s.s, p["violet1"]);
        c.fillEllipse(s.x, s.y - 2 * s.s, 4.5f * s.s, 3 * s.s, p["violet2"]);
        c.thickLine(s.x - 8 * s.s, s.y + 2 * s.s, s.x - 11 * s.s, s.y + 6 * s.s, 1.5f, p["violet0"]);
        c.thickLine(s.x + 8 * s.s, s.y + 2 * s.s, s.x + 11 * s.s, s.y + 6 * s.s, 1.5f, p["violet0"]);
        c.set(int(s.x), int(s.y), p["red3"]);
        c.set(int(s.x) - 1, int(s.y), p["red2"]);
    }
    // Outlined once, after all ships are drawn; the background is left clear so that the panel
    // shows through.
    c.outline(p["ink"]);
}

} // namespace

void registerStoryPainters(PainterRegistry& registry)
{
    // The builder looks painters up by the name in the recipe, so these strings must match the
    // picture table.
    registry.add("story", story);
    registry.add("story-fleet", fleet);
}
