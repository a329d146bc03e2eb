// The ordinary enemies, astronauts and power-ups. Each painter draws one
// creature; the frame index varies its pose (wing beat, lights, spin).
// Gliders, scouts and Cobolt face up, drills, shards, Brainchild and Bones
// face down, the rest are symmetric.
#include "Noise.h"
#include "PainterRegistry.h"
#include "Painters.h"
#include "Shade.h"
#include "TextArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

constexpr float kPi = 3.14159265f;

// Belongs after the solid parts of a figure are in place. Painters that scatter loose pixels
// afterwards, such as astronautPickup, keep those free of an outline.
void finish(Image& c, const Palette& p) { c.outline(p["ink"]); }

// A filled shape shaded like a solid: light edge up-left, dark edge down-right.
Image solidShape(int w, int h, const std::vector<Point2>& pts, Rgba fill, Rgba light, Rgba dark)
{
    // The shape gets an image of its own, so the bevel follows its edges and not those of anything
    // the caller has already painted.
    Image s(w, h);
    s.fillPolygon(pts, fill);
    shade::bevel(s, light, dark);
    return s;
}

// The hull is mirrored about x = 8, which lies between pixel columns 7 and 8; that is why the
// centre details are two pixels wide and start at 7. Frame 1 and the other frames swap the two
// wing lights and change the engine colour.
void scout(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    c.blit(solidShape(16, 16,
                      {{8, 1}, {10.5f, 7}, {15, 12}, {10.5f, 11.5f}, {8, 14}, {5.5f, 11.5f}, {1, 12}, {5.5f, 7}},
                      p["green2"], p["green3"], p["green0"]),
           0, 0);
    c.fillRect(7, 6, 2, 2, p["red2"]);
    c.set(7, 6, p["red3"]);
    c.fillRect(7, 13, 2, 2, p[recipe.index == 1 ? "orange2" : "yellow3"]);
    c.set(2, 11, p[recipe.index == 1 ? "yellow2" : "green1"]);
    c.set(13, 11, p[recipe.index == 1 ? "green1" : "yellow2"]);
    finish(c, p);
}

void glider(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // The spread runs 1, 0.8, 0.6, 0.8, so the four frames loop without a jump. The clamp keeps
    // other indices inside the table.
    static constexpr float kSpread[] = {1.0f, 0.8f, 0.6f, 0.8f};
    const float s = kSpread[std::clamp(recipe.index - 1, 0, 3)];
    // The narrower the wings, the lower their tips on the canvas: at a spread of 0.6 the lift is
    // 2, which puts the tips 5.5 pixels from the centre line on y = 7 instead of 9.2 pixels out on
    // y = 5.
    const float lift = (1.0f - s) * 5.0f;
    Image wings(20, 20);
    for (const float side : {-1.0f, 1.0f})
        wings.fillPolygon({{10, 6},
                           {10 + side * 9.2f * s, 5 + lift},
                           {10 + side * 8.5f * s, 10 + lift * 0.5f},
                           {10 + side * 5.5f * s, 12},
                           {10, 15}},
                          p["red1"]);
    // Both wings are bevelled together on a separate image before the body is drawn, so the light
    // edge doesn't touch the body.
    shade::bevel(wings, p["red2"], p["red0"]);
    c.blit(wings, 0, 0);
    shade::sphere(c, 10, 10, 3.2f, 7.2f, p.ramp("mars"), -0.6f, -0.6f, 0.3f);
    c.set(9, 6, p["yellow2"]);
    c.set(10, 6, p["yellow2"]);
    c.fillRect(9, 16, 2, 2, p["orange2"]);
    finish(c, p);
}

void bubble(Image& c, float cx, float cy, float rx, float ry, const Palette& p)
{
    Image ring(c.width(), c.height());
    ring.strokeEllipse(cx, cy, rx, ry, p["cyan2"]);
    c.blit(ring, 0, 0);
    // The highlights sit at fractions of the radii, so they move inward with a shrinking bubble.
    // With centre 9 and radii of 8.2 the white one lands on (4, 4).
    c.set(int(cx - rx * 0.5f), int(cy - ry * 0.6f), p["white"]);
    c.set(int(cx - rx * 0.5f) + 1, int(cy - ry * 0.6f), p["cyan3"]);
    c.set(int(cx - rx * 0.65f), int(cy - ry * 0.4f), p["cyan3"]);
}

void bubbleBug(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // The wobble is added to one radius and taken from the other, so the bubble flattens as it
    // widens. Index 1 gives 8.9 by 7.5, index 3 gives 7.5 by 8.9, and even indices give a circle.
    const float wob = std::sin(float(recipe.index) * kPi / 2) * 0.7f;
    bubble(c, 9, 9, 8.2f + wob, 8.2f - wob, p);
    shade::sphere(c, 9, 10, 3.5f, 3.0f, p.ramp("bubble"), -0.5f, -0.7f, 0.3f);
    c.set(8, 9, p["ink"]);
    c.set(10, 9, p["ink"]);
    for (const int side : {-1, 1}) {
        // The upper and lower dots move in opposite directions: rows 6 and 13 on odd frames, 7 and
        // 12 on even ones.
        c.set(9 + side * 2, 7 - (recipe.index % 2), p["violet3"]);
        c.set(9 + side * 4, 12 + (recipe.index % 2), p["violet2"]);
    }
}

// The bubble squeezes into the ship: it shrinks to a spark over 11 frames.
void bubbleBugIntrude(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const float t = recipe.progress();
    // The radius falls from 8.2 at progress 0 to 1.64 at progress 1. The bug inside shrinks faster
    // and is left out from 0.7 on, when it would be about a pixel in radius.
    const float r = 8.2f * (1.0f - t * 0.8f);
    bubble(c, 9, 9, r, r * (1.0f - 0.15f * std::sin(t * 12)), p);
    if (t < 0.7f) shade::sphere(c, 9, 9.5f, 3.5f * (1 - t), 3.0f * (1 - t), p.ramp("bubble"), -0.5f, -0.7f, 0.3f);
    // Seeding with the picture's name gives each frame its own sparks, yet the same ones whenever
    // that frame is painted again.
    Rng rng(noise::hash(recipe.name));
    for (int i = 0; i < 5; ++i) {
        const float a = rng.range(0.0f, 2 * kPi), d = r + 1 + rng.range(0.0f, 2.0f);
        c.set(int(9 + std::cos(a) * d), int(9 + std::sin(a) * d), p[i % 2 ? "cyan3" : "white"]);
    }
}

void asteroid(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const std::uint32_t seed = noise::hash(std::uint32_t(recipe.intParam("seed", 1)));
    // R stays one pixel short of half the width, which leaves room for the outline added at the
    // end.
    const float cx = float(c.width()) / 2, cy = float(c.height()) / 2, R = cx - 1.0f;
    const std::vector<Rgba>& ramp = p.ramp("rock");
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            const float a = std::atan2(dy, dx);
            // The noise is read along a circle, not along the angle itself, so the outline closes
            // smoothly where atan2 jumps from pi to -pi. The offset of 3 keeps both coordinates
            // positive, between 1.4 and 4.6.
            const float edge = R * (0.78f + 0.22f * noise::value(std::cos(a) * 1.6f + 3, std::sin(a) * 1.6f + 3, seed));
            const float d = std::hypot(dx, dy);
            if (d > edge) continue;
            // Dividing by the local edge, not by R, maps the uneven outline onto a unit disc, so
            // the shading reaches the rim in each direction. The max below absorbs a slightly
            // negative rounding result before the square root.
            const float u = dx / edge, v = dy / edge;
            const float nz = std::sqrt(std::max(0.0f, 1 - u * u - v * v));
            // Lambert shading with the light at the upper left in front, over a base of 0.15. In
            // the middle u and v are 0 and nz is 1, which gives 0.15 + 0.85 * 0.6 = 0.66.
            float light = 0.15f + 0.85f * std::max(0.0f, (-0.6f * u - 0.6f * v + 0.6f * nz));
            // Surface grain uses another seed than the outline, so bumps and edge don't follow the
            // same pattern.
            light += (noise::value(float(x) * 0.5f, float(y) * 0.5f, seed + 9) - 0.5f) * 0.35f;
            c.set(x, y, shade::rampAt(ramp, light, x, y));
        }
    Rng rng(seed);
    const int craters = c.width() > 20 ? 4 : 2;
    for (int i = 0; i < craters; ++i) {
        const float px = cx + rng.range(-R * 0.45f, R * 0.45f), py = cy + rng.range(-R * 0.45f, R * 0.45f);
        const float r = rng.range(1.2f, R * 0.28f);
        c.forEachInEllipse(px, py, r, r, [&](int x, int y) {
            // Craters recolour rock only; without this test one near the rim would change the
            // silhouette.
            if (!c.opaque(x, y)) return;
            // A crater is a hollow, so its lower right wall faces the light and the upper left
            // lies in shadow, the reverse of the rock itself. The ramp needs at least three tones.
            const bool lit = float(x) + 0.5f > px + r * 0.3f || float(y) + 0.5f > py + r * 0.3f;
            c.set(x, y, lit ? ramp[2] : ramp[0]);
        });
    }
    finish(c, p);
}

void killDrill(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // Housing on top, drill cone pointing down; the stripes run down the cone.
    c.blit(solidShape(14, 22, {{2, 1}, {12, 1}, {13, 6}, {1, 6}}, p["red2"], p["red3"], p["red0"]), 0, 0);
    // The cone is painted on a separate image so that the opaque test below picks out its pixels
    // and leaves the housing alone.
    Image cone(14, 22);
    cone.fillPolygon({{1.5f, 6}, {12.5f, 6}, {7, 21.5f}}, p["grey3"]);
    for (int y = 6; y < 22; ++y)
        for (int x = 0; x < 14; ++x) {
            if (!cone.opaque(x, y)) continue;
            // Bands two rows high repeat every four rows and slant by one row per three columns. A
            // higher index moves them up: in column 0 frame 1 stripes rows 7 and 8, frame 2 rows 6
            // and 7. Four frames make a full cycle.
            const bool stripe = ((y + x / 3 + recipe.index) / 2) % 2 == 0;
            cone.set(x, y, stripe ? p["yellow1"] : (x < 7 ? p["grey3"] : p["grey2"]));
        }
    c.blit(cone, 0, 0);
    c.fillRect(4, 2, 2, 2, p["yellow2"]);
    c.fillRect(8, 2, 2, 2, p["yellow2"]);
    finish(c, p);
}

void shard(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    c.fillPolygon({{7, 0.5f}, {13, 6}, {9.5f, 19.5f}, {4.5f, 19.5f}, {1, 6}}, p["blue1"]);
    // The facets overlap on purpose: the whole body in blue, the left half over it, then the top
    // facet over both, so their order decides what shows.
    c.fillPolygon({{7, 0.5f}, {7, 19.5f}, {4.5f, 19.5f}, {1, 6}}, p["cyan1"]);
    c.fillPolygon({{7, 0.5f}, {13, 6}, {7, 8}, {1, 6}}, p["cyan2"]);
    c.line(7, 1, 7, 18, p["cyan3"]);
    // The glint slides down beside the ridge, starting on row 3, 8 or 13 for index 1, 2 or 3.
    const int glint = 3 + (recipe.index - 1) * 5;
    c.set(6, glint, p["white"]);
    c.set(6, glint + 1, p["cyan3"]);
    c.set(7, 19, p["red2"]);
    finish(c, p);
}

void splish(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // The tentacles go first so that the dome and its skirt hide their upper ends.
    for (int i = 0; i < 4; ++i) {
        const float x0 = 4.5f + float(i) * 3.7f;
        for (int y = 10; y < 19; ++y) {
            // Each tentacle is a quarter wave ahead of its neighbour and each frame adds another
            // quarter, so the motion repeats after four frames.
            const float sway = std::sin(float(y) * 0.8f + float(recipe.index + i) * kPi / 2) * 1.2f;
            c.set(int(x0 + sway), y, p[y > 15 ? "cyan1" : "cyan2"]);
        }
    }
    shade::sphere(c, 10, 8, 8.5f, 6.5f, p.ramp("uranus"), -0.5f, -0.8f, 0.3f);
    c.fillRect(2, 11, 17, 2, p["cyan1"]);
    c.fillRect(7, 7, 2, 2, p["ink"]);
    c.fillRect(12, 7, 2, 2, p["ink"]);
    c.set(7, 7, p["white"]);
    c.set(12, 7, p["white"]);
    finish(c, p);
}

// The hand is given in turns, with 0 pointing straight up and growing clockwise; spark shifts the
// fuse light sideways from column 10.
void clockBomb(Image& c, float hand, bool hot, int spark, const Palette& p)
{
    shade::sphere(c, 10, 11, 8.5f, 8.5f, p.ramp(hot ? "mars" : "metal"), -0.6f, -0.7f, 0.2f);
    c.fillCircle(10, 11, 5.5f, p[hot ? "yellow3" : "grey4"]);
    c.set(10, 6, p["ink"]);
    c.set(15, 11, p["ink"]);
    c.set(10, 16, p["ink"]);
    c.set(5, 11, p["ink"]);
    const float a = hand * 2 * kPi - kPi / 2;
    // Rounding to the nearest pixel keeps the tip close to its true angle. For 0.12 of a turn the
    // tip is at about (12.7, 8.1) and lands on (13, 8).
    c.line(10, 11, int(std::lround(10 + std::cos(a) * 4)), int(std::lround(11 + std::sin(a) * 4)), p["red1"]);
    c.line(10, 11, 10, 8, p["ink"]);
    c.fillRect(9, 1, 3, 2, p["grey2"]);
    c.set(10 + spark, 0, p["yellow2"]);
}

void tickTock(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    clockBomb(c, 0.12f * float(recipe.index), false, recipe.index == 1 ? -1 : 1, ctx.palette);
    finish(c, ctx.palette);
}

// The countdown: the hand sweeps once round the dial while the bomb flashes faster.
void tickTockCount(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    // Frames 2, 4 and 6 are hot and those between them cool; from frame 7 on the bomb stays hot.
    const bool hot = recipe.index % 2 == 0 || recipe.index >= 7;
    clockBomb(c, recipe.progress(), hot, recipe.index % 2 ? 1 : -1, ctx.palette);
    finish(c, ctx.palette);
}

void brainDome(Image& c, bool glow, int lights, const Palette& p)
{
    c.fillEllipse(13, 19, 12, 5, p["grey2"]);
    c.fillEllipse(13, 18, 12, 4, p["grey3"]);
    // Adding the frame index swaps the two lamp colours along the rim with each step.
    for (int i = 0; i < 5; ++i)
        c.fillRect(3 + i * 5, 19, 2, 1, p[(i + lights) % 2 ? "yellow2" : "orange1"]);
    shade::sphere(c, 13, 11, 8, 7.5f, p.ramp(glow ? "gold" : "flesh"), -0.5f, -0.8f, 0.35f);
    // Folds of the brain.
    c.line(9, 8, 12, 10, p[glow ? "orange1" : "pink1"]);
    c.line(14, 7, 16, 11, p[glow ? "orange1" : "pink1"]);
    c.line(8, 13, 12, 14, p[glow ? "orange1" : "pink1"]);
    // The glass is drawn apart so that only its rows above 17 are copied; the lower part of the
    // ring would otherwise run across the saucer in front.
    Image glass(c.width(), c.height());
    glass.strokeEllipse(13, 11.5f, 11, 10, p["cyan2"]);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (glass.opaque(x, y) && y < 17) c.set(x, y, glass.get(x, y));
    c.set(7, 5, p["white"]);
    c.set(6, 6, p["cyan3"]);
}

void brainstorm(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    brainDome(c, false, recipe.index, ctx.palette);
    finish(c, ctx.palette);
}

void brainstormAttack(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    brainDome(c, true, recipe.index, p);
    Rng rng(noise::hash(recipe.name));
    // One more spark with each frame, from four at index 1. They lie on a 7 by 6 ellipse, inside
    // the edge of the brain.
    for (int i = 0; i < 3 + recipe.index; ++i) {
        const float a = rng.range(0.0f, 2 * kPi);
        c.set(int(13 + std::cos(a) * 7), int(11 + std::sin(a) * 6), p["white"]);
    }
    finish(c, p);
}

// An armoured turret with four hatches; open reveals its red core and guns.
void turret(Image& c, float open, int lights, const Palette& p)
{
    // The half width serves as the vertical centre too, so the canvas has to be square; the fixed
    // numbers below fit one of 24 by 24.
    const float w = float(c.width()), cx = w / 2;
    c.fillPolygon({{7, 1}, {17, 1}, {23, 7}, {23, 17}, {17, 23}, {7, 23}, {1, 17}, {1, 7}}, p["grey2"]);
    shade::bevel(c, p["grey3"], p["grey0"]);
    c.fillCircle(cx, cx, 6.5f, p["red1"]);
    shade::sphere(c, cx, cx, 4.5f, 4.5f, p.ramp("fire"), -0.5f, -0.6f, 0.3f);
    // The hatches travel up to 5 pixels outward. The top one starts on row 4 when shut and on row
    // 2 at an opening of 0.4.
    const float slide = open * 5.0f;
    const Rgba plate = p["blue1"], rim = p["blue2"];
    // Hatches slide out along the four axes.
    c.fillRect(int(cx - 3), int(4 - slide), 6, 5, plate);
    c.fillRect(int(cx - 3), int(15 + slide), 6, 5, plate);
    c.fillRect(int(4 - slide), int(cx - 3), 5, 6, plate);
    c.fillRect(int(15 + slide), int(cx - 3), 5, 6, plate);
    // This centre plate hides the core until the opening reaches 0.5.
    if (open < 0.5f) c.fillRect(int(cx - 4), int(cx - 4), 8, 8, p["blue1"]);
    c.fillRect(int(cx - 3), int(4 - slide), 6, 1, rim);
    c.set(3, 3, p[lights % 2 ? "yellow2" : "grey1"]);
    c.set(20, 20, p[lights % 2 ? "grey1" : "yellow2"]);
}

void fourWay(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    turret(c, 0.0f, recipe.index, ctx.palette);
    finish(c, ctx.palette);
}

void fourWayOpen(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    // The opening starts at 0.4, so the hatches have already moved in the first frame, and ends at
    // 1. The core comes into view at a progress of one sixth.
    turret(c, recipe.progress() * 0.6f + 0.4f, recipe.index, ctx.palette);
    finish(c, ctx.palette);
}

void gearBody(Image& c, float turn, float open, const Palette& p)
{
    const float cx = float(c.width()) / 2, cy = float(c.height()) / 2;
    const int teeth = 12;
    std::vector<Point2> pts;
    // Four points make a tooth: root, tip, tip, root. The 48 points lie 7.5 degrees apart, with
    // tips at radius 25 and roots at 20.5.
    for (int i = 0; i < teeth * 4; ++i) {
        const float a = (float(i) / float(teeth * 4)) * 2 * kPi + turn;
        const float r = (i % 4 == 1 || i % 4 == 2) ? 25.0f : 20.5f;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    Image g(c.width(), c.height());
    g.fillPolygon(pts, p["grey2"]);
    shade::bevel(g, p["grey4"], p["grey0"]);
    c.blit(g, 0, 0);
    c.fillCircle(cx, cy, 16.5f, p["grey1"]);
    shade::sphere(c, cx, cy, 15, 15, p.ramp("gold"), -0.6f, -0.7f, 0.3f);
    // Spokes, then the iris that opens over the core.
    for (int i = 0; i < 4; ++i) {
        // The spokes take the same turn as the teeth, so the wheel rotates as one piece. The core
        // painted next covers the place where they cross.
        const float a = turn + float(i) * kPi / 2 + kPi / 4;
        c.thickLine(cx, cy, cx + std::cos(a) * 14, cy + std::sin(a) * 14, 3, p["orange1"]);
    }
    // Closed, the iris has radius 9 and hides the 6.5 core, leaving a thin ring of the 9.5 disc
    // behind it. At an opening of 0.35 it is 5.85 and the core begins to show; below 0.5 it is
    // dropped.
    const float iris = 9.0f * (1.0f - open);
    c.fillCircle(cx, cy, 9.5f, p["red0"]);
    shade::sphere(c, cx, cy, 6.5f, 6.5f, p.ramp("fire"), -0.5f, -0.6f, 0.4f);
    if (iris > 0.5f) c.fillCircle(cx, cy, iris, p["grey2"]);
    if (iris > 2.0f) c.fillCircle(cx - 2, cy - 2, iris * 0.3f, p["grey4"]);
}

void gear(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    // A tooth spans 30 degrees and each frame turns a quarter of that, 7.5 degrees. After four
    // steps the teeth stand where they began.
    gearBody(c, float(recipe.index - 1) * (2 * kPi / 12) / 4, 0.0f, ctx.palette);
    finish(c, ctx.palette);
}

void gearOpen(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    // The wheel stands still at turn 0 while it opens, so the teeth match those of gear's frame 1.
    gearBody(c, 0.0f, 0.35f + 0.65f * recipe.progress(), ctx.palette);
    finish(c, ctx.palette);
}

void brainchild(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    shade::sphere(c, 10, 9, 9, 8, p.ramp("flesh"), -0.5f, -0.7f, 0.3f);
    c.line(5, 5, 9, 7, p["pink1"]);
    c.line(11, 4, 14, 8, p["pink1"]);
    // Face on the underside, mouth (the gun) at the bottom.
    c.fillRect(6, 11, 3, 2, p["white"]);
    c.fillRect(12, 11, 3, 2, p["white"]);
    c.set(7, 12, p["ink"]);
    c.set(13, 12, p["ink"]);
    // The mouth drops one row in frame 2 and still ends above the yellow muzzle dot on row 18.
    c.fillRect(8, 15 + (recipe.index == 2 ? 1 : 0), 5, 2, p["red0"]);
    c.set(10, 18, p["yellow2"]);
    finish(c, p);
}

void bones(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // In frame 2 the jaw and its teeth drop two rows, and the ink bar below fills rows 20 and 21
    // as the open mouth.
    const int jaw = recipe.index == 2 ? 2 : 0;
    shade::sphere(c, 13, 11, 11, 10, p.ramp("hull"), -0.5f, -0.7f, 0.25f);
    c.fillRect(6, 17, 14, 4, p["grey3"]);
    // Jaw with teeth, at the front (the bottom).
    c.fillRect(7, 21 + jaw, 12, 5, p["grey3"]);
    for (int i = 0; i < 5; ++i)
        c.fillRect(8 + i * 2, 21 + jaw, 1, 2, p["white"]);
    if (jaw > 0) c.fillRect(8, 20, 10, 2, p["ink"]);
    c.fillCircle(8.5f, 12, 3, p["ink"]);
    c.fillCircle(17.5f, 12, 3, p["ink"]);
    c.set(8, 12, p["red3"]);
    c.set(17, 12, p["red3"]);
    c.fillPolygon({{13, 15}, {14.5f, 18}, {11.5f, 18}}, p["ink"]);
    c.line(11, 3, 13, 6, p["grey2"]);
    finish(c, p);
}

void cobolt(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // Twin cannons forward (up), wide shoulders, engines behind.
    c.blit(solidShape(24, 32, {{12, 3}, {17, 9}, {22, 14}, {22, 24}, {17, 27}, {7, 27}, {2, 24}, {2, 14}, {7, 9}},
                      p["blue1"], p["blue2"], p["blue0"]),
           0, 0);
    c.fillRect(2, 3, 3, 12, p["grey3"]);
    c.fillRect(19, 3, 3, 12, p["grey3"]);
    c.fillRect(2, 3, 1, 12, p["grey4"]);
    c.fillRect(19, 3, 1, 12, p["grey4"]);
    shade::sphere(c, 12, 15, 4, 4, p.ramp("slime"), -0.5f, -0.7f, 0.3f);
    c.fillRect(7, 20, 10, 2, p["blue3"]);
    // The longer flame ends on row 30, which leaves the last row of the 32 for the outline.
    const int flame = recipe.index == 1 ? 2 : 3;
    c.fillRect(7, 28, 3, flame, p["orange2"]);
    c.fillRect(14, 28, 3, flame, p["orange2"]);
    c.set(8, 28, p["yellow3"]);
    c.set(15, 28, p["yellow3"]);
    finish(c, p);
}

void astronautBody(Image& c, int pose, const Palette& p)
{
    // Backpack, suit, helmet with visor; one arm waves through four poses.
    c.fillRect(3, 6, 8, 7, p["grey2"]);
    c.fillRect(4, 6, 6, 7, p["white"]);
    c.fillRect(4, 12, 2, 3, p["grey4"]);
    c.fillRect(8, 12, 2, 3, p["grey4"]);
    c.fillRect(2, 7, 2, 4, p["grey4"]);
    // End points of the waving arm, indexed by pose, which must be 0 to 3. The arm is two lines a
    // row apart, the lower one in shade.
    static constexpr int kArm[4][2] = {{12, 4}, {12, 2}, {13, 3}, {12, 6}};
    c.line(10, 7, kArm[pose][0], kArm[pose][1], p["white"]);
    c.line(10, 8, kArm[pose][0], kArm[pose][1] + 1, p["grey4"]);
    c.fillCircle(7, 4, 3.6f, p["white"]);
    c.fillRect(6, 3, 4, 2, p["orange2"]);
    c.set(6, 3, p["yellow3"]);
    c.fillRect(5, 8, 2, 1, p["red2"]);
}

void astronaut(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    // Frame numbers start at 1000, so 1005 gives pose 1. A smaller number could give a negative
    // remainder and index outside the arm table.
    astronautBody(c, (recipe.index - 1000) % 4, ctx.palette);
    finish(c, ctx.palette);
}

void astronautPickup(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    astronautBody(c, 1, p);
    // The outline is added before the dissolve so that it fades along with the body; the sparkles
    // follow later and get none.
    finish(c, p);
    // Pixels are cleared once their Bayer threshold falls below this value, so the figure thins
    // out evenly. The factor 0.9 leaves those with the highest thresholds standing even at full
    // progress.
    const float gone = recipe.progress() * 0.9f;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.opaque(x, y) && noise::bayer(x, y) < gone) c.set(x, y, kClear);
    Rng rng(noise::hash(recipe.name));
    for (int i = 0; i < 4 + recipe.index * 2; ++i)
        c.set(rng.range(0, 13), rng.range(0, 15), p[i % 2 ? "yellow2" : "white"]);
}

// The pictograms of the power-ups, 12 x 12 inside the badge: a shield, a
// drop of fuel, a spread of shots over a "faster" chevron, and a spare
// shuttle for the extra life. 'l', 'm', 'd' are the badge ramp's light, mid
// and dark tones; the other letters are fixed colours.
struct PowerUpIcon {
    const char* name;
    // Each letter has to appear in powerUp's legend; a dot leaves the badge's dark field showing.
    std::vector<std::string> rows;
};

const std::vector<PowerUpIcon>& powerUpIcons()
{
    // Built once and returned by reference, which powerUp relies on: it takes begin and end from
    // separate calls, and these must belong to the same vector.
    static const std::vector<PowerUpIcon> kIcons = {
        {"shield",
         {"............", ".llllllllll.", ".lwmmmmmddl.", ".lwmmwwmddl.", ".lmmmwwmddl.", ".lmwwwwwwdl.",
          ".lmmmwwmddl.", "..lmmwwmdl..", "..lmmmmddl..", "...lmmmdl...", "....lmdl....", ".....ll....."}},
        {"fuel",
         {".....ll.....", ".....lm.....", "....lmmd....", "....lmmd....", "...lmmmmd...", "..lwmmmmmd..",
          "..lwmmmmmd..", ".lwwmmmmmmd.", ".lwmmmmmmmd.", ".lmmmmmmmdd.", "..dmmmmmdd..", "...dddddd..."}},
        {"autofire",
         {".....ww.....", ".....yy.....", ".ww..yy..ww.", ".yy..oo..yy.", ".yy..oo..yy.", ".oo..rr..oo.",
          ".oo......oo.", ".rr......rr.", "............", ".....ll.....", "...ll..ll...", ".ll......ll."}},
        {"life",
         {".....ww.....", ".....ww.....", "....wggw....", "....wccw....", "...wgccgw...", "...wggggw...",
          "..pwggggwp..", ".ppwggggwpp.", "pppwggggwppp", "pp.wggggw.pp", "....oooo....", ".....oo....."}},
    };
    return kIcons;
}

// A rounded badge with a light edge that stands out from every sky, a dark
// field and the pictogram of what it gives. Every frame covers the same
// rounded square: the shuttle collects it by its opaque pixels.
void powerUp(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // The ramp needs at least three tones, because the pictogram uses its last three.
    const std::vector<Rgba>& ramp = p.ramp(recipe.param("ramp"));
    const int phase = recipe.index;
    // A 14 by 16 and a 16 by 14 rectangle together leave just the four corner pixels empty, which
    // rounds the badge. All later drawing stays within this area.
    c.fillRect(1, 0, 14, 16, ramp.back());
    c.fillRect(0, 1, 16, 14, ramp.back());
    c.fillRect(1, 1, 14, 14, ramp[phase % 2 ? 1 : 0]);
    c.fillRect(2, 2, 12, 12, p["space0"]);
    // The sparkle runs round the frame.
    static constexpr int kSpark[4][2] = {{1, 1}, {14, 1}, {14, 14}, {1, 14}};
    // The spark moves clockwise one corner per frame: index 1 is top right, 2 bottom right, 3
    // bottom left and 4 top left.
    c.set(kSpark[phase % 4][0], kSpark[phase % 4][1], p["white"]);
    const std::string icon = recipe.param("icon");
    const auto found = std::find_if(powerUpIcons().begin(), powerUpIcons().end(),
                                    [&](const PowerUpIcon& candidate) { return icon == candidate.name; });
    // A misspelt icon name stops the run here instead of producing an empty badge.
    if (found == powerUpIcons().end()) throw std::runtime_error("no power-up pictogram " + icon);
    const std::size_t n = ramp.size();
    const std::map<char, Rgba> legend = {
        {'l', ramp[n - 1]},  {'m', ramp[n - 2]},  {'d', ramp[n - 3]}, {'w', p["white"]}, {'y', p["yellow3"]},
        {'o', p["yellow1"]}, {'r', p["orange1"]}, {'g', p["grey3"]},  {'c', p["cyan2"]}, {'p', p["pink2"]},
    };
    for (std::size_t row = 0; row < found->rows.size(); ++row)
        for (std::size_t col = 0; col < found->rows[row].size(); ++col)
            if (found->rows[row][col] != '.') c.set(2 + int(col), 2 + int(row), legend.at(found->rows[row][col]));
}

} // namespace

// Helpers such as clockBomb, turret and gearBody aren't registered, since they take pose values in
// place of a recipe; each is reached through two of the painters named here.
void registerEnemyPainters(PainterRegistry& registry)
{
    registry.add("scout", scout);
    registry.add("glider", glider);
    registry.add("bubblebug", bubbleBug);
    registry.add("bubblebug-intrude", bubbleBugIntrude);
    registry.add("asteroid", asteroid);
    registry.add("killdrill", killDrill);
    registry.add("shard", shard);
    registry.add("splish", splish);
    registry.add("ticktock", tickTock);
    registry.add("ticktock-count", tickTockCount);
    registry.add("brainstorm", brainstorm);
    registry.add("brainstorm-attack", brainstormAttack);
    registry.add("fourway", fourWay);
    registry.add("fourway-open", fourWayOpen);
    registry.add("gear", gear);
    registry.add("gear-open", gearOpen);
    registry.add("brainchild", brainchild);
    registry.add("bones", bones);
    registry.add("cobolt", cobolt);
    registry.add("astronaut", astronaut);
    registry.add("astronaut-pickup", astronautPickup);
    registry.add("powerup", powerUp);
}
