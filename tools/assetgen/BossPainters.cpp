// The eight bosses. Each body is laid out around its hit zones and launch
// points (canvas y grows down; the zones in the picture table are y up from
// the centre), so that what can be hurt looks different from the armour.
#include "Noise.h"
#include "PainterRegistry.h"
#include "Painters.h"
#include "Shade.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

// Painters call this last, once every part is on the canvas, so that the outline is drawn for the
// joined figure and not for single parts.
void finish(Image& c, const Palette& p) { c.outline(p["ink"]); }

// Fills the polygon and its mirror image about the vertical centre line.
void mirrored(Image& c, const std::vector<Point2>& pts, Rgba col)
{
    c.fillPolygon(pts, col);
    // On a canvas 80 wide, x 18 maps to 62 and x 40 to itself, so a half shape that touches the
    // centre line joins its mirror image without a gap.
    std::vector<Point2> m;
    for (const Point2& q : pts)
        m.push_back({float(c.width()) - q.x, q.y});
    c.fillPolygon(m, col);
}

// The shape gets a blank image of its own because the bevel works on a whole image: run on the
// canvas, it would also shade the parts painted earlier. The caller blits the result. Other
// painters here repeat this pattern by hand for plates, rims and heads.
Image shaded(int w, int h, const std::vector<Point2>& pts, Rgba fill, Rgba light, Rgba dark, bool mirror)
{
    Image s(w, h);
    if (mirror)
        mirrored(s, pts, fill);
    else
        s.fillPolygon(pts, fill);
    shade::bevel(s, light, dark);
    return s;
}

// --- Insectidroid: a mechanical beetle, head and guns down, a gold brow
// plate at the top (canvas x 18..48, rows 3..13) that shots glance off.
void insectidroid(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // The first frame has index 1, which makes the step 0.
    const float step = float(recipe.index - 1);
    // The legs go first so that the body painted later covers their inner ends at x 18 and 46.
    for (int i = 0; i < 3; ++i) {
        const float y = 22.0f + float(i) * 11.0f;
        // The legs swing by at most 3 pixels. The 1.7 per pair puts the three pairs out of step:
        // at step 0 the first pair is at 0 and the second near +3. Both sides share the value, so
        // the figure stays symmetrical.
        const float swing = std::sin(step * 2.1f + float(i) * 1.7f) * 3.0f;
        for (const float side : {-1.0f, 1.0f}) {
            const float x0 = 32 + side * 14, x1 = 32 + side * 26, x2 = 32 + side * 30;
            c.thickLine(x0, y, x1, y - 4 + swing, 2.5f, p["grey1"]);
            c.thickLine(x1, y - 4 + swing, x2, y + 6 + swing, 2.0f, p["grey2"]);
        }
    }
    // Mandible guns reach to (10, 63) and (54, 63); inner guns at 26 and 38.
    for (const float side : {-1.0f, 1.0f}) {
        c.thickLine(32 + side * 10, 48, 32 + side * 22, 60, 4, p["grey2"]);
        // The muzzles cover x 8 to 11 and 52 to 55, rows 58 to 63.
        c.fillRect(int(32 + side * 22) - 2, 58, 4, 6, p["grey3"]);
        c.fillRect(int(32 + side * 6) - 1, 56, 3, 7, p["grey2"]);
    }
    shade::sphere(c, 32, 31, 17, 24, p.ramp("slime"), -0.5f, -0.7f, 0.25f);
    c.line(32, 12, 32, 52, p["green0"]);
    shade::sphere(c, 32, 50, 9, 7, p.ramp("metal"), -0.5f, -0.7f, 0.3f);
    c.fillCircle(28, 52, 2, p["red2"]);
    c.fillCircle(36, 52, 2, p["red2"]);
    c.set(27, 51, p["red3"]);
    c.set(35, 51, p["red3"]);
    Image brow(64, 64);
    brow.fillPolygon({{18, 6}, {24, 3}, {40, 3}, {47, 6}, {47, 13}, {18, 13}}, p["yellow1"]);
    shade::bevel(brow, p["yellow3"], p["orange1"]);
    c.blit(brow, 0, 0);
    for (int x = 21; x < 46; x += 4)
        c.set(x, 9, p["orange1"]);
    // A glint that jumps ten pixels a frame along the brow: x 20, 30, 40 for index 1, 2, 3.
    c.set(20 + int(step) * 10, 4, p["white"]);
    finish(c, p);
}

// --- Mastermind: a saucer with a wide glass canopy (rows 0..14) over a
// thinking brain, a metal rim (rows 14..26) and a soft belly with its eye
// and gun (51, 48) underneath: only the belly can be hurt.
void mastermind(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // Only the exact value "1" turns the cracks on; a recipe without the parameter gets the whole
    // canopy.
    const bool cracked = recipe.param("cracked", "0") == "1";
    const int pulse = recipe.index;
    // Belly.
    c.fillPolygon({{18, 26}, {84, 26}, {74, 44}, {60, 56}, {42, 56}, {28, 44}}, p["red1"]);
    shade::sphere(c, 51, 36, 30, 16, p.ramp("flesh"), -0.4f, -0.8f, 0.3f);
    // This disc is one pixel larger in radius than the eye laid on it and so leaves a dark ring.
    // The eye is fiery at index 1 and gold in other frames.
    c.fillCircle(51, 41, 6, p["ink"]);
    shade::sphere(c, 51, 41, 5, 5, p.ramp(pulse == 1 ? "fire" : "gold"), -0.5f, -0.6f, 0.35f);
    c.fillCircle(51, 42, 2, p["ink"]);
    c.fillRect(48, 50, 7, 9, p["grey2"]);
    c.fillRect(49, 56, 5, 4, p["grey3"]);
    // Brain under the canopy.
    shade::sphere(c, 51, 13, 30, 10, p.ramp("flesh"), -0.4f, -0.8f, 0.35f);
    // Even strokes fall from row 6 to 13 and odd ones from 9 to 11, which gives the folds their
    // uneven look.
    for (int i = 0; i < 6; ++i)
        c.line(28 + i * 8, 6 + (i % 2) * 3, 32 + i * 8, 13 - (i % 2) * 2, p["pink1"]);
    // The full ellipse is stroked on a scratch image and only its rows 0 to 14 are copied. Stroked
    // straight onto the canvas, its lower half would run across the belly.
    Image glass(102, 64);
    glass.strokeEllipse(51, 15, 43, 15, p["cyan2"]);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 102; ++x)
            if (glass.opaque(x, y)) c.set(x, y, p["cyan2"]);
    c.line(24, 5, 34, 2, p["white"]);
    c.line(22, 7, 26, 5, p["cyan3"]);
    if (cracked) {
        // The seed comes from a fixed text and not from the frame index, so the cracks stay in
        // place while the eye and the lamps change.
        Rng rng(noise::hash("mastermind-crack"));
        for (int i = 0; i < 5; ++i) {
            int x = rng.range(30, 72), y = rng.range(2, 6);
            for (int k = 0; k < 6; ++k) {
                // Each segment starts where the last one ended, so six of them join into one crack
                // that works its way down.
                const int nx = x + rng.range(-3, 3), ny = y + rng.range(1, 2);
                c.line(x, y, nx, ny, p["white"]);
                x = nx;
                y = ny;
            }
        }
        c.fillCircle(51, 8, 3, p["yellow2"]);
    }
    // Rim, full width.
    Image rim(102, 64);
    // The rim comes after belly and canopy because it hides the seam where they meet.
    rim.fillEllipse(51, 20, 50, 6.5f, p["grey2"]);
    shade::bevel(rim, p["grey4"], p["grey0"]);
    c.blit(rim, 0, 0);
    // Neighbouring lamps differ in colour, and adding the frame index swaps the two colours from
    // one frame to the next.
    for (int i = 0; i < 9; ++i)
        c.fillRect(8 + i * 11, 20, 3, 2, p[(i + pulse) % 2 ? "yellow2" : "orange1"]);
    finish(c, p);
}

// --- Quadac: a spinning square core (the 56 x 56 centre, canvas 20..76)
// carried by four armoured diagonal pods.
void quadac(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    for (int i = 0; i < 4; ++i) {
        const float a = kPi / 4 + float(i) * kPi / 2;
        const float dx = std::cos(a), dy = std::sin(a);
        c.thickLine(48, 48, 48 + dx * 44, 48 + dy * 44, 9, p["grey1"]);
        c.thickLine(48, 48, 48 + dx * 42, 48 + dy * 42, 6, p["grey2"]);
        shade::sphere(c, 48 + dx * 40, 48 + dy * 40, 6, 6, p.ramp("crystal"), -0.5f, -0.7f, 0.3f);
    }
    Image core(96, 96);
    // Painted one pixel inside the hurt core (canvas 20..76) so that its
    // outline is the core's edge.
    core.fillRect(22, 21, 52, 54, p["violet1"]);
    core.fillRect(21, 22, 54, 52, p["violet1"]);
    shade::bevel(core, p["violet3"], p["violet0"]);
    c.blit(core, 0, 0);
    c.strokeRect(26, 26, 44, 44, p["violet2"]);
    for (int i = 0; i < 4; ++i) {
        c.fillRect(30 + i * 10, 24, 4, 2, p[(i + recipe.index) % 2 ? "cyan3" : "cyan1"]);
        c.fillRect(30 + i * 10, 70, 4, 2, p[(i + recipe.index) % 2 ? "cyan1" : "cyan3"]);
    }
    shade::sphere(c, 48, 48, 13, 13, p.ramp("metal"), -0.5f, -0.7f, 0.3f);
    shade::sphere(c, 48, 48, 8, 8, p.ramp(recipe.index == 1 ? "fire" : "gold"), -0.5f, -0.6f, 0.4f);
    c.fillRect(46, 44, 4, 8, p["ink"]);
    finish(c, p);
}

// A fixed glare laid over the spinning body: soft, never collided.
void quadacShine(Image& c, const PictureRecipe&, const PaintContext& ctx)
{
    const Rgba w = ctx.palette["white"];
    // The dither pattern picks between two low alpha values, so the body shows through. There is
    // no call to finish(), as an ink outline would give the glare a hard edge.
    c.forEachInEllipse(38, 36, 14, 9,
                       [&](int x, int y) { c.set(x, y, w.withAlpha(noise::bayer(x, y) < 0.5f ? 70 : 40)); });
    c.forEachInEllipse(33, 32, 4, 2.5f, [&](int x, int y) { c.set(x, y, w.withAlpha(170)); });
}

// --- Mechganic: a work robot whose shoulders hold the arm pivots at
// canvas (11, 36) and (66, 36); everything of it can be hurt.
void mechganic(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // Thrusters.
    for (const int x : {24, 50}) {
        c.fillRect(x, 56, 7, 8, p["grey1"]);
        // The flame is 3 rows long at index 1 and 4 otherwise. The longer one ends on row 67, the
        // last of an image 68 high.
        c.fillRect(x + 1, 64, 5, recipe.index == 1 ? 3 : 4, p["orange2"]);
        c.fillRect(x + 2, 64, 3, 2, p["yellow3"]);
    }
    // Only the left half of the torso is listed; its right edge lies on x 40, the centre line of
    // the 80 wide image, where the mirrored half joins it.
    c.blit(shaded(80, 68, {{18, 26}, {40, 24}, {40, 58}, {26, 58}, {16, 44}}, p["orange1"], p["orange2"], p["orange0"],
                  true),
           0, 0);
    for (int i = 0; i < 6; ++i)
        c.thickLine(22 + float(i) * 7, 50, 27 + float(i) * 7, 56, 2, p[i % 2 ? "ink" : "yellow1"]);
    // Shoulder pads around the two pivots.
    shade::sphere(c, 11, 34, 10, 9, p.ramp("metal"), -0.5f, -0.7f, 0.25f);
    // The pads are placed one by one because the pivots are not symmetrical: they lie 29 and 26
    // pixels from the centre line at x 40.
    shade::sphere(c, 66, 34, 10, 9, p.ramp("metal"), -0.5f, -0.7f, 0.25f);
    c.fillCircle(11, 36, 3, p["grey0"]);
    c.fillCircle(66, 36, 3, p["grey0"]);
    // Head with visor.
    Image head(80, 68);
    // A tall and a wide rectangle together cut the corners of the head by two pixels.
    head.fillRect(26, 4, 28, 22, p["grey2"]);
    head.fillRect(24, 6, 32, 18, p["grey2"]);
    shade::bevel(head, p["grey4"], p["grey0"]);
    c.blit(head, 0, 0);
    c.fillRect(28, 11, 24, 7, p["ink"]);
    // The red light moves from x 30 to 42 between index 1 and 2. A third frame would put it at 54,
    // beyond the visor, which ends at x 51.
    c.fillRect(30 + (recipe.index - 1) * 12, 13, 8, 3, p["red2"]);
    c.fillRect(31 + (recipe.index - 1) * 12, 13, 3, 1, p["red3"]);
    c.fillRect(38, 0, 4, 5, p["grey1"]);
    c.set(39, 0, p[recipe.index == 1 ? "yellow2" : "red2"]);
    shade::sphere(c, 40, 38, 7, 7, p.ramp("gold"), -0.5f, -0.7f, 0.3f);
    finish(c, p);
}

// An arm hanging from its pivot 5 pixels below its top, gun at the end.
void mechganicArm(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // The side changes only where the light falls on the shoulder joint; the rest is the same for
    // both arms.
    const bool right = recipe.param("right", "0") == "1";
    c.fillRect(3, 5, 6, 22, p["grey2"]);
    c.fillRect(3, 5, 2, 22, p["grey3"]);
    c.fillRect(2, 26, 8, 9, p["orange1"]);
    c.fillRect(2, 26, 2, 9, p["orange2"]);
    c.fillRect(4, 34, 4, 6, p["grey1"]);
    c.fillRect(5, 38, 2, 2, p["red2"]);
    shade::sphere(c, 6, 5, 4.5f, 4.5f, p.ramp("metal"), right ? 0.5f : -0.5f, -0.7f, 0.35f);
    c.fillRect(5, 4, 2, 2, p["ink"]);
    finish(c, p);
}

// --- Crystalaze: a crystal crown with side spikes ending where its shots
// leave (canvas (4, 74) and (92, 74)) and a red heart hanging in a claw
// below the crown, exactly the hurt box (canvas x 34..52, rows 60..80 with
// the outline): shots from beneath and from below either side reach the
// heart before any crystal.
void crystal(Image& c, float x, float yTop, float yBottom, float half, const Palette& p)
{
    // The full outline takes the darker tone, then the left half is painted over in the lighter
    // one, so the two facets meet at x. For x 48, yTop 2 and half 11, the shoulders lie at x 37
    // and 59 on row 18.5, and the base is 17.6 wide.
    c.fillPolygon({{x, yTop},
                   {x + half, yTop + half * 1.5f},
                   {x + half * 0.8f, yBottom},
                   {x - half * 0.8f, yBottom},
                   {x - half, yTop + half * 1.5f}},
                  p["cyan1"]);
    c.fillPolygon({{x, yTop}, {x, yBottom}, {x - half * 0.8f, yBottom}, {x - half, yTop + half * 1.5f}}, p["cyan2"]);
    c.line(int(x), int(yTop) + 1, int(x), int(yBottom) - 1, p["cyan3"]);
}

void crystalaze(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    for (const float side : {-1.0f, 1.0f}) {
        c.thickLine(48 + side * 19, 50, 48 + side * 43, 73, 7, p["blue1"]);
        c.thickLine(48 + side * 19, 48, 48 + side * 42, 71, 3, p["cyan2"]);
    }
    Image body(96, 88);
    body.fillPolygon({{24, 40}, {72, 40}, {67, 57}, {29, 57}}, p["blue1"]);
    shade::bevel(body, p["blue2"], p["blue0"]);
    c.blit(body, 0, 0);
    crystal(c, 48, 2, 48, 11, p);
    crystal(c, 33, 12, 46, 8, p);
    crystal(c, 63, 12, 46, 8, p);
    crystal(c, 22, 26, 50, 6, p);
    crystal(c, 74, 26, 50, 6, p);
    // The claw that holds the heart, then the heart itself.
    c.fillPolygon({{37, 56}, {49, 56}, {47, 62}, {39, 62}}, p["blue0"]);
    c.fillRect(35, 61, 16, 18, p["red0"]);
    shade::sphere(c, 43, 70, 7.5f, 8, p.ramp(recipe.index == 2 ? "gold" : "fire"), -0.5f, -0.6f, 0.35f);
    c.set(40, 65, p["white"]);
    static constexpr int kGlint[3][2] = {{46, 10}, {31, 20}, {65, 24}};
    const auto& g = kGlint[(recipe.index - 1) % 3];
    c.set(g[0], g[1], p["white"]);
    c.set(g[0] + 1, g[1], p["cyan3"]);
    finish(c, p);
}

// --- KillMill: a windmill tower whose blades turn through four frames;
// gliders leave from (28, 34) and (52, 34). Its lit doorway is a porch
// standing out below the tower's foot, exactly the hurt box (canvas x
// 26..44, rows 60..80 with the outline) and nothing else at those rows or
// below: shots from beneath and from either side reach the door before any
// armour.
void killMillDoor(Image& c, int flicker, const Palette& p)
{
    // Gable and door posts, the porch's timber (canvas x 27..42, rows 56..78).
    c.fillPolygon({{27, 61}, {34.5f, 56}, {35.5f, 56}, {43, 61}, {43, 79}, {27, 79}}, p["brown2"]);
    c.fillRect(27, 61, 16, 1, p["brown0"]);
    c.fillRect(41, 62, 2, 17, p["brown1"]);
    // The glowing doorway: an arch of light, brightest at its heart.
    Image light(c.width(), c.height());
    light.fillRect(29, 66, 12, 13, p["orange1"]);
    light.fillEllipse(35, 66, 6, 3, p["orange1"]);
    c.blit(light, 0, 0);
    c.fillRect(31, 67, 8, 12, p[flicker % 2 ? "orange2" : "orange3"]);
    c.fillEllipse(35, 67, 4, 2, p[flicker % 2 ? "orange2" : "orange3"]);
    c.fillRect(33, 69, 4, 10, p["yellow2"]);
    c.fillRect(34, 71 + flicker % 2, 2, 8 - flicker % 2, p["yellow3"]);
}

void killMill(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    Image tower(80, 88);
    tower.fillPolygon({{26, 26}, {54, 26}, {60, 57}, {20, 57}}, p["brown1"]);
    shade::bevel(tower, p["brown2"], p["brown0"]);
    c.blit(tower, 0, 0);
    for (int y = 34; y < 56; y += 7)
        c.fillRect(27 - (y - 26) / 5, y, 26 + 2 * (y - 26) / 5, 1, p["brown0"]);
    c.fillRect(24, 32, 8, 6, p["ink"]);
    c.fillRect(48, 32, 8, 6, p["ink"]);
    // Foot of the tower: a dark plinth the porch stands out from.
    c.fillRect(20, 54, 40, 3, p["brown0"]);
    const float turn = float(recipe.index - 1) * kPi / 8;
    for (int i = 0; i < 4; ++i) {
        const float a = turn + float(i) * kPi / 2;
        const float dx = std::cos(a), dy = std::sin(a);
        const float nx = -dy, ny = dx;
        c.fillPolygon({{40 + dx * 4 + nx * 2, 24 + dy * 4 + ny * 2},
                       {40 + dx * 30 + nx * 6, 24 + dy * 30 + ny * 6},
                       {40 + dx * 30 - nx * 1, 24 + dy * 30 - ny * 1},
                       {40 + dx * 4 - nx * 2, 24 + dy * 4 - ny * 2}},
                      p["grey3"]);
        c.thickLine(40 + dx * 24, 24 + dy * 24, 40 + dx * 29, 24 + dy * 29, 3, p["red2"]);
    }
    shade::sphere(c, 40, 24, 6, 6, p.ramp("metal"), -0.5f, -0.7f, 0.3f);
    c.fillCircle(40, 24, 2, p["red2"]);
    killMillDoor(c, recipe.index, p);
    finish(c, p);
}

// --- Bubblevicious: a monster inside a water bubble; opening splits the
// membrane and bares it (it can be hurt anywhere while open).
void bubbleMonster(Image& c, float wobble, float open, const Palette& p)
{
    // What the wobble adds to the width it takes from the height, so the bubble seems to squash
    // and stretch: a wobble of 1.5 gives radii of 45.5 and 38.5.
    const float cx = 48, cy = 46, rx = 44 + wobble, ry = 40 - wobble;
    c.forEachInEllipse(cx, cy, rx, ry, [&](int x, int y) {
        // The noise depends on the pixel position and a fixed seed, so the water pattern stays
        // still while the edge wobbles.
        const float v = noise::value(float(x) * 0.15f, float(y) * 0.15f, 77);
        c.set(x, y, p[v + noise::bayer(x, y) * 0.3f > 0.75f ? "cyan1" : "cyan0"]);
    });
    Image ring(96, 88);
    ring.strokeEllipse(cx, cy, rx, ry, p["cyan2"]);
    ring.strokeEllipse(cx, cy, rx - 1, ry - 1, p["cyan1"]);
    c.blit(ring, 0, 0);
    // The monster: body, tentacles, eyes.
    for (int i = 0; i < 6; ++i) {
        // The angles run from 27 to 153 degrees. With y growing down, the tentacles fan out evenly
        // below the body; opening makes them longer and thinner.
        const float a = kPi * (0.15f + 0.14f * float(i));
        c.thickLine(cx, cy + 6, cx + std::cos(a) * (26 + open * 10), cy + 6 + std::sin(a) * (22 + open * 6),
                    3.5f - open, p["violet1"]);
    }
    // The body grows steadily with opening, but its colours switch at once when open passes 0.5.
    shade::sphere(c, cx, cy, 20 + open * 4, 17 + open * 3, p.ramp(open > 0.5f ? "flesh" : "bubble"), -0.5f, -0.7f,
                  0.3f);
    for (const float side : {-1.0f, 1.0f}) {
        c.fillCircle(cx + side * 8, cy - 4, 4.5f, p["white"]);
        c.fillCircle(cx + side * 8 + side, cy - 3 + open, 2, p["ink"]);
    }
    // The mouth is 2 rows high when shut and 7 when fully open; the fraction is cut off, so 0.25
    // gives 3.
    c.fillRect(int(cx) - 8, int(cy) + 7, 16, int(2 + open * 5), p["red0"]);
    for (int i = 0; i < 4; ++i)
        c.fillRect(int(cx) - 7 + i * 4, int(cy) + 7, 2, 2, p["white"]);
    if (open > 0) {
        // The membrane parts down the middle.
        const float gap = open * 14;
        c.forEachInEllipse(cx, cy, rx, ry, [&](int x, int y) {
            // The gap is widest at mid height and closes to nothing at the poles. Only rows above
            // 20 and below 70 are painted, which leaves the body uncovered. Fully open, row 19 is
            // parted by about 4.5 pixels on each side.
            if (std::abs(float(x) + 0.5f - cx) < gap * (1.0f - std::abs(float(y) - cy) / ry) && (y < 20 || y > 70))
                c.set(x, y, p["pink1"]);
        });
    }
    c.set(20, 18, p["white"]);
    c.set(21, 17, p["white"]);
    c.set(19, 20, p["cyan3"]);
}

void bubblevicious(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    // The width changes by at most 1.5 pixels, and an opening of 0 leaves the membrane whole.
    bubbleMonster(c, std::sin(float(recipe.index) * 2.1f) * 1.5f, 0.0f, ctx.palette);
    finish(c, ctx.palette);
}

void bubbleviciousOpen(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    // The opening starts at a quarter, not at zero, so even at progress 0 the membrane is already
    // parted. The body turns to flesh colours once progress passes one third.
    bubbleMonster(c, 0.0f, 0.25f + 0.75f * recipe.progress(), ctx.palette);
    finish(c, ctx.palette);
}

// --- ShellShock: an armoured shell with a glowing core hanging beneath its
// bowl. Shut, two belly plates close around the core; opening lifts the lid
// and folds the plates up into the bowl until, at Open-5, the core is all
// there is below the bowl: the hurt box (canvas x 34..52, rows 60..80 with
// the outline) meets shots from beneath and from either side before any
// armour. Open-1 is shut.
void shell(Image& c, float open, int seam, const Palette& p)
{
    const float lift = open * 10;
    // The core in its socket on a stalk, dimmed while the shell is shut.
    c.fillRect(41, 56, 5, 6, p["grey1"]);
    c.fillRect(36, 61, 14, 17, p["violet0"]);
    c.fillRect(35, 62, 16, 15, p["violet0"]);
    shade::sphere(c, 43, 70, 7.5f, 8, p.ramp(open > 0 ? "fire" : "bubble"), -0.5f, -0.6f, 0.35f);
    if (open > 0) {
        c.fillCircle(43, 70, 3, p[seam % 2 ? "yellow2" : "yellow3"]);
        c.set(40, 65, p["white"]);
    }
    // Belly plates: from the bowl's underside down to y = bottom, parting
    // at the middle as they fold away.
    const float bottom = 57 + 29 * (1 - open), gap = open * 8;
    Image plates(96, 88);
    if (bottom > 57.5f)
        mirrored(plates, {{12, 56}, {48 - gap, 56}, {48 - gap, bottom}, {34, bottom}, {16, 56 + (bottom - 56) * 0.6f}},
                 p["violet1"]);
    shade::bevel(plates, p["violet2"], p["violet0"]);
    // Ribs, kept on the plates.
    Image ribs(96, 88);
    for (int i = 0; i < 7 && bottom > 62; ++i)
        ribs.line(22 + i * 9, 58, 26 + i * 7, int(bottom) - 2, p["violet0"]);
    for (int y = 0; y < 88; ++y)
        for (int x = 0; x < 96; ++x)
            if (ribs.opaque(x, y) && plates.opaque(x, y)) plates.set(x, y, p["violet0"]);
    c.blit(plates, 0, 0);
    Image bowl(96, 88);
    bowl.fillPolygon({{4, 44}, {92, 44}, {86, 53}, {72, 57}, {24, 57}, {10, 53}}, p["violet1"]);
    shade::bevel(bowl, p["violet2"], p["violet0"]);
    c.blit(bowl, 0, 0);
    for (int i = 0; i < 7; ++i)
        c.line(12 + i * 12, 46, 16 + i * 11, 54, p["violet0"]);
    Image lid(96, 88);
    lid.forEachInEllipse(48, 46 - lift, 46, 44, [&](int x, int y) {
        if (float(y) < 46 - lift) lid.set(x, y, p["violet2"]);
    });
    for (int y = 0; y < 88; ++y)
        for (int x = 0; x < 96; ++x)
            if (lid.opaque(x, y) && ((x + y / 2) / 6) % 2 == 0) lid.set(x, y, p["violet1"]);
    shade::bevel(lid, p["violet3"], p["violet0"]);
    c.blit(lid, 0, 0);
    // Gold rim and studs along the lid's edge.
    const int rimY = int(46 - lift);
    c.fillRect(6, rimY - 2, 84, 2, p["yellow1"]);
    for (int i = 0; i < 6; ++i)
        c.fillRect(10 + i * 15, rimY - 2, 2, 2, p[(i + seam) % 3 ? "orange1" : "yellow3"]);
    if (open > 0) {
        c.fillCircle(30, 30 - lift * 0.5f, 3, p["ink"]);
        c.fillCircle(66, 30 - lift * 0.5f, 3, p["ink"]);
        c.set(30, 30 - int(lift * 0.5f), p["red3"]);
        c.set(66, 30 - int(lift * 0.5f), p["red3"]);
    }
}

void shellShock(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    // Progress sets how far the lid is raised, while the index only moves the studs.
    shell(c, recipe.progress(), recipe.index, ctx.palette);
    finish(c, ctx.palette);
}

void shellShockClosed(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    // The lid stays down whatever the progress, so the running studs are the only thing that
    // changes between frames.
    shell(c, 0.0f, recipe.index, ctx.palette);
    finish(c, ctx.palette);
}

} // namespace

// The painters are local to this file and can be reached only by the names given here, so a new
// one has no effect until it is added. The helpers crystal, bubbleMonster and shell are not
// registered, as they take other arguments and leave the outline to their callers.
void registerBossPainters(PainterRegistry& registry)
{
    registry.add("insectidroid", insectidroid);
    registry.add("mastermind", mastermind);
    registry.add("quadac", quadac);
    registry.add("quadac-shine", quadacShine);
    registry.add("mechganic", mechganic);
    registry.add("mechganic-arm", mechganicArm);
    registry.add("crystalaze", crystalaze);
    registry.add("killmill", killMill);
    registry.add("bubblevicious", bubblevicious);
    registry.add("bubblevicious-open", bubbleviciousOpen);
    registry.add("shellshock", shellShock);
    registry.add("shellshock-closed", shellShockClosed);
}
