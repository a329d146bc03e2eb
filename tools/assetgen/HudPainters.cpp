// Painters of the interface furniture: HUD icons and gauges, the touch
// controls, panels, level buttons, stars, arrows and switches.
#include "PainterRegistry.h"
#include "Painters.h"
#include "Shade.h"

#include <algorithm>
#include <cmath>

namespace {

// Each border rectangle stops one pixel short in one direction, so the four corner pixels keep
// whatever the canvas held and the box looks rounded. The fill goes on last and covers all but a
// one-pixel rim.
void roundedBox(Image& c, int x, int y, int w, int h, Rgba fill, Rgba border)
{
    c.fillRect(x + 1, y, w - 2, h, border);
    c.fillRect(x, y + 1, w, h - 2, border);
    c.fillRect(x + 1, y + 1, w - 2, h - 2, fill);
}

// Positions are fixed pixels that ignore the canvas size, and an icon value other than "astronaut"
// gets the shuttle. Both bodies are laid down in ink first and then slightly smaller in a second
// colour, which leaves the ink as an outline.
void hudIcon(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    if (recipe.param("icon") == "astronaut") {
        c.fillCircle(6, 6, 5.5f, p["ink"]);
        c.fillCircle(6, 6, 4.6f, p["white"]);
        c.fillRect(3, 4, 6, 3, p["cyan1"]);
        c.fillRect(4, 4, 3, 1, p["cyan3"]);
        c.set(10, 2, p["grey3"]);
        c.set(10, 1, p["red2"]);
        return;
    }
    // A small shuttle seen from above, nose right.
    c.fillPolygon({{1, 2}, {9, 3.5f}, {15, 5}, {9, 6.5f}, {1, 8}}, p["ink"]);
    c.fillPolygon({{2, 3}, {9, 4.2f}, {14, 5}, {9, 5.8f}, {2, 7}}, p["grey4"]);
    c.fillRect(9, 4, 2, 2, p["cyan2"]);
    c.fillRect(2, 4, 2, 2, p["orange2"]);
}

// Paints the one level given by recipe.index, as index * unit pixels growing from the left, or
// from the bottom when vertical is "1". The outermost ring of pixels stays as the frame, so a full
// bar is two pixels shorter than the picture.
void gauge(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const bool vertical = recipe.param("vertical", "0") == "1";
    const int unit = recipe.intParam("unit", 1);
    const std::vector<Rgba>& ramp = p.ramp(recipe.param("ramp"));
    c.fill(p["grey2"]);
    c.set(0, 0, kClear);
    c.set(c.width() - 1, 0, kClear);
    c.set(0, c.height() - 1, kClear);
    c.set(c.width() - 1, c.height() - 1, kClear);
    c.fillRect(1, 1, c.width() - 2, c.height() - 2, p["space0"]);
    const int filled = recipe.index * unit;
    // A nearly empty tank turns red whatever the gauge's own colour.
    const bool low = recipe.last > 0 && recipe.index * 4 < recipe.last && recipe.index > 0;
    // With last at 20, level 4 is red because 16 < 20, level 5 is not, and level 0 has no bar to
    // colour. Otherwise a ramp of five gives entries 4, 3 and 2 as bright, mid and dark. The
    // fallback to the last entry keeps mid in range for ramps of one or two colours.
    const Rgba bright = low ? p["red3"] : ramp.back(),
               mid = low ? p["red2"] : ramp[ramp.size() / 2 + 1 < ramp.size() ? ramp.size() / 2 + 1 : ramp.size() - 1];
    const Rgba dark = low ? p["red1"] : ramp[ramp.size() / 2];
    if (!vertical) {
        const int len = c.width() - 2;
        // Clamping to len keeps an overlong bar from running over the frame.
        for (int i = 0; i < std::min(filled, len); ++i) {
            c.set(1 + i, 1, bright);
            for (int y = 2; y < c.height() - 2; ++y)
                c.set(1 + i, y, mid);
            c.set(1 + i, c.height() - 2, dark);
        }
        return;
    }
    const int len = c.height() - 2;
    for (int i = 0; i < std::min(filled, len); ++i) {
        // Row i counts upwards, so i = 0 lands just above the bottom frame.
        const int y = c.height() - 2 - i;
        c.set(1, y, bright);
        // The last row of each unit is dark to mark the steps: with unit 4 these are i = 3, 7 and
        // so on. With unit 1 the test holds for every row, so mid is not seen at all.
        for (int x = 2; x < c.width() - 2; ++x)
            c.set(x, y, (i % unit == unit - 1) ? dark : mid);
        c.set(c.width() - 2, y, dark);
    }
}

// The point cx, cy is not halfway along the head: the tip lies size ahead of it and the base 0.7 *
// size behind. A size of 10 gives a head 17 long and 20 high, and d mirrors it for left.
void arrowHead(Image& c, float cx, float cy, float size, bool left, Rgba col)
{
    const float d = left ? -1.0f : 1.0f;
    c.fillPolygon({{cx + d * size, cy}, {cx - d * size * 0.7f, cy - size}, {cx - d * size * 0.7f, cy + size}}, col);
}

void dpad(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    // A value other than "left" or "right", including the empty default, lights neither half.
    const std::string pressed = recipe.param("pressed", "");
    const int w = c.width(), h = c.height();
    roundedBox(c, 0, 0, w, h, p["grey1"], p["grey3"]);
    c.fillRect(2, 1, w - 4, 1, p["grey2"]);
    // The halves sit evenly around a two-pixel divider. At w = 40 the left one covers columns 2 to
    // 18, the divider 19 and 20, and the right one 21 to 37.
    const int half = w / 2;
    if (pressed == "left") roundedBox(c, 2, 2, half - 3, h - 4, p["blue1"], p["blue2"]);
    if (pressed == "right") roundedBox(c, half + 1, 2, half - 3, h - 4, p["blue1"], p["blue2"]);
    c.fillRect(half - 1, 3, 2, h - 6, p["grey0"]);
    const float size = float(h) * 0.28f;
    arrowHead(c, float(w) * 0.25f, float(h) / 2, size, true, pressed == "left" ? p["yellow2"] : p["white"]);
    arrowHead(c, float(w) * 0.75f, float(h) / 2, size, false, pressed == "right" ? p["yellow2"] : p["white"]);
}

// A crosshair: a ring with four ticks and a dot, for the fire button.
void crosshair(Image& c, float cx, float cy, float r, Rgba col)
{
    // The ring is drawn as 24 short chords with rounded ends; each chord ends at the angle where
    // the next begins, so the ring closes.
    constexpr int kSegments = 24;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = float(i) * 2 * 3.14159265f / kSegments, a1 = float(i + 1) * 2 * 3.14159265f / kSegments;
        c.line(int(std::lround(cx + r * std::cos(a0))), int(std::lround(cy + r * std::sin(a0))),
               int(std::lround(cx + r * std::cos(a1))), int(std::lround(cy + r * std::sin(a1))), col);
    }
    // Each tick is four pixels long and straddles the ring. For r = 9, reach is 11 and gap is 7,
    // so the ticks cover offsets 8 to 11 on both sides of the centre; the + 1 on the right and
    // lower ticks skips the centre pixel itself.
    const int x = int(cx), y = int(cy), reach = int(r) + 2, gap = int(r) - 2;
    c.fillRect(x - reach, y, reach - gap, 1, col);
    c.fillRect(x + gap + 1, y, reach - gap, 1, col);
    c.fillRect(x, y - reach, 1, reach - gap, col);
    c.fillRect(x, y + gap + 1, 1, reach - gap, col);
    c.fillRect(x - 1, y - 1, 3, 3, col);
}

// A rising flame, for the thrust button.
void flame(Image& c, float cx, float cy, float h, Rgba outer, Rgba inner)
{
    const float w = h * 0.55f;
    // The points run from the tip down the right side and back up the left. The flame is widest at
    // 0.22 * h below the centre, which keeps its weight low.
    c.fillPolygon({{cx, cy - h / 2},
                   {cx + w * 0.45f, cy - h * 0.05f},
                   {cx + w / 2, cy + h * 0.22f},
                   {cx + w * 0.25f, cy + h / 2},
                   {cx - w * 0.25f, cy + h / 2},
                   {cx - w / 2, cy + h * 0.22f},
                   {cx - w * 0.45f, cy - h * 0.05f}},
                  outer);
    // The inner flame must come after the outer one, and it stays inside it so that a rim of the
    // outer colour shows all round.
    c.fillPolygon(
        {{cx, cy - h * 0.1f}, {cx + w * 0.25f, cy + h * 0.25f}, {cx, cy + h * 0.42f}, {cx - w * 0.25f, cy + h * 0.25f}},
        inner);
}

// Ties a recipe's icon value to the ramp for the button at rest and the ramp for it held down.
struct PadLook {
    const char* icon;
    const char* ramp;
    const char* pressedRamp;
};
// The first entry doubles as the fallback in padButton, so pause has to stay at the front.
constexpr PadLook kPadLooks[] = {
    // Pause is violet: grey would sink into the grey of the Moon.
    {"pause", "beyond", "bubble"},
    {"fire", "mars", "fire"},
    {"thrust", "neptune", "crystal"},
};

// A round button (round whatever the picture's shape, centred in it) with
// the pictogram of what it does.
void padButton(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const bool down = recipe.param("pressed", "0") == "1";
    const std::string icon = recipe.param("icon");
    // An unknown icon keeps the pause look, which agrees with the final else below that draws the
    // pause bars.
    const PadLook* look = &kPadLooks[0];
    for (const PadLook& candidate : kPadLooks) {
        if (icon == candidate.icon) look = &candidate;
    }
    const float r = float(std::min(c.width(), c.height())) / 2 - 1;
    const float cx = float(c.width()) / 2, restY = float(c.height()) / 2;
    const float cy = restY + (down ? 1.0f : 0.0f);
    c.fillCircle(cx, restY, r + 1, p["ink"]);
    // When pressed, the cap drops one pixel and loses one pixel of radius, while the ink disc
    // stays at restY. On a 32 x 32 picture the disc has radius 16 and the cap 15, or 14 when
    // pressed, so the lowered cap still ends inside the disc.
    shade::sphere(c, cx, cy, r - (down ? 1.0f : 0.0f), r - (down ? 1.0f : 0.0f),
                  p.ramp(down ? look->pressedRamp : look->ramp), -0.5f, -0.8f, down ? 0.35f : 0.2f);
    if (icon == "fire") {
        crosshair(c, cx, cy, r * 0.45f, p[down ? "yellow3" : "white"]);
    } else if (icon == "thrust") {
        flame(c, cx, cy, r * 1.1f, p[down ? "yellow3" : "orange2"], p[down ? "white" : "yellow3"]);
    } else {
        // The bars cover cx - 5 to cx - 3 and cx + 2 to cx + 4, which is symmetric when the width
        // is even.
        c.fillRect(int(cx) - 5, int(cy) - 6, 3, 12, p["white"]);
        c.fillRect(int(cx) + 2, int(cy) - 6, 3, 12, p["white"]);
    }
}

void panel(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const std::string style = recipe.param("style");
    const int w = c.width(), h = c.height();
    if (style == "backing") {
        // Behind words shown over the play field: dark, a little see-through,
        // with a faint edge, so the words read over a bright planet.
        const Rgba fill = p["space0"].withAlpha(208), edge = p["blue1"].withAlpha(208);
        c.fillRect(1, 0, w - 2, h, edge);
        c.fillRect(0, 1, w, h - 2, edge);
        c.fillRect(1, 1, w - 2, h - 2, fill);
        return;
    }
    // A band has no side borders, only two lines along the top and two along the bottom.
    if (style == "band") {
        c.fill(p["space1"]);
        c.fillRect(0, 0, w, 1, p["blue2"]);
        c.fillRect(0, 1, w, 1, p["blue1"]);
        c.fillRect(0, h - 2, w, 1, p["blue1"]);
        c.fillRect(0, h - 1, w, 1, p["blue2"]);
        return;
    }
    roundedBox(c, 0, 0, w, h, p["space1"], p[style == "pause" ? "cyan2" : "blue2"]);
    c.strokeRect(2, 2, w - 4, h - 4, p[style == "pause" ? "cyan0" : "blue0"]);
    // The studs sit diagonally just inside the corners of the inner line. Only the first element
    // names std::pair; the bare braces after it depend on that for their type.
    for (const auto& [x, y] : {std::pair{3, 3}, {w - 4, 3}, {3, h - 4}, {w - 4, h - 4}})
        c.set(x, y, p["grey3"]);
}

void levelButton(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const std::string state = recipe.param("state");
    // A state other than "on" or "locked" counts as open.
    const Rgba fill = p[state == "on" ? "orange1" : state == "locked" ? "grey0" : "blue1"];
    const Rgba border = p[state == "on" ? "yellow2" : state == "locked" ? "grey2" : "blue3"];
    const int w = c.width(), h = c.height();
    roundedBox(c, 0, 0, w, h, fill, border);
    c.fillRect(2, 1, w - 4, 1, p[state == "on" ? "orange2" : state == "locked" ? "grey1" : "blue2"]);
    c.fillRect(2, h - 2, w - 4, 1, p[state == "on" ? "orange0" : state == "locked" ? "ink" : "blue0"]);
    if (state == "locked") {
        // A padlock where an open level shows its number.
        const int cx = w / 2, cy = h / 2;
        // The body is painted over the two lowest rows of the shackle, hiding its bottom edge, and
        // the keyhole comes last. Together they span cy - 6 to cy + 5.
        c.strokeRect(cx - 3, cy - 6, 7, 6, p["grey3"]);
        c.fillRect(cx - 5, cy - 2, 11, 8, p["grey3"]);
        c.fillRect(cx, cy + 1, 1, 3, p["grey0"]);
    }
}

void star(Image& c, float cx, float cy, float r, Rgba col)
{
    std::vector<Point2> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between the outer and inner radius. Subtracting a
        // quarter turn puts the first one straight up, as y grows downwards.
        const float a = float(i) * 3.14159265f / 5 - 3.14159265f / 2;
        const float rr = i % 2 == 0 ? r : r * 0.45f;
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    c.fillPolygon(pts, col);
}

void stars(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    for (int i = 0; i < 3; ++i) {
        // The centres fall at 5.5, 16.5 and 27.5, so the row needs about 33 pixels of width. An
        // index of 2 lights the first two stars.
        const float cx = 5.5f + float(i) * 11, cy = 5.3f;
        const bool lit = i < recipe.index;
        star(c, cx, cy, 5.4f, p[lit ? "orange1" : "grey1"]);
        // Raising the smaller star by half a pixel leaves a thicker rim below than above.
        star(c, cx, cy - 0.5f, 4.2f, p[lit ? "yellow2" : "grey0"]);
        if (lit) c.set(int(cx) - 1, int(cy) - 2, p["yellow3"]);
    }
}

void arrow(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const std::string state = recipe.param("state");
    // Any dir other than "left" points right.
    const bool left = recipe.param("dir") == "left";
    roundedBox(c, 0, 0, c.width(), c.height(),
               p[state == "on"       ? "orange1"
                 : state == "locked" ? "grey0"
                                     : "blue1"],
               p[state == "on"       ? "yellow2"
                 : state == "locked" ? "grey1"
                                     : "blue3"]);
    arrowHead(c, float(c.width()) / 2, float(c.height()) / 2, 5.5f, left,
              p[state == "on"       ? "white"
                : state == "locked" ? "grey1"
                                    : "yellow2"]);
}

void backButton(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const bool on = recipe.param("state") == "on";
    roundedBox(c, 0, 0, c.width(), c.height(), p[on ? "orange1" : "blue1"], p[on ? "yellow2" : "blue3"]);
    const float cy = float(c.height()) / 2;
    // Head and shaft meet at column 11 and keep fixed columns; only their height follows the
    // picture.
    c.fillPolygon({{5, cy}, {11, cy - 5}, {11, cy + 5}}, p["white"]);
    c.fillRect(11, int(cy) - 2, 9, 4, p["white"]);
}

void toggle(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const bool on = recipe.param("on") == "1";
    const int w = c.width(), h = c.height();
    // The capsule is two circles of diameter h joined by a rectangle of width w - h, so w must not
    // be less than h. The same shape one pixel smaller then leaves a grey rim.
    c.fillEllipse(float(h) / 2, float(h) / 2, float(h) / 2, float(h) / 2, p["grey3"]);
    c.fillEllipse(float(w) - float(h) / 2, float(h) / 2, float(h) / 2, float(h) / 2, p["grey3"]);
    c.fillRect(h / 2, 0, w - h, h, p["grey3"]);
    const Rgba inside = p[on ? "green2" : "grey1"];
    c.fillEllipse(float(h) / 2, float(h) / 2, float(h) / 2 - 1, float(h) / 2 - 1, inside);
    c.fillEllipse(float(w) - float(h) / 2, float(h) / 2, float(h) / 2 - 1, float(h) / 2 - 1, inside);
    c.fillRect(h / 2, 1, w - h, h - 2, inside);
    const float knob = on ? float(w) - float(h) / 2 : float(h) / 2;
    shade::sphere(c, knob, float(h) / 2, float(h) / 2 - 1, float(h) / 2 - 1, p.ramp("hull"), -0.6f, -0.7f, 0.4f);
    // "I" on the lit side, "O" on the dark side.
    if (on) {
        // The mark goes on the side the knob has left free: at w = 36 the "I" takes columns 11 and
        // 12, the "O" columns 22 to 26.
        c.fillRect(w / 3 - 1, 3, 2, h - 6, p["white"]);
    } else {
        c.strokeRect(w * 2 / 3 - 2, 3, 5, h - 6, p["grey3"]);
    }
}

} // namespace

// These names are the keys that a recipe's painter field is looked up by, so renaming one means
// changing the picture tables too.
void registerHudPainters(PainterRegistry& registry)
{
    registry.add("hud-icon", hudIcon);
    registry.add("gauge", gauge);
    registry.add("dpad", dpad);
    registry.add("pad-button", padButton);
    registry.add("panel", panel);
    registry.add("level-button", levelButton);
    registry.add("stars", stars);
    registry.add("arrow", arrow);
    registry.add("back-button", backButton);
    registry.add("toggle", toggle);
}
