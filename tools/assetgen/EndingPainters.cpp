// The ending: the Earth at sunrise, the welcome at the spaceport with its
// cheering crowd, and the area cards in colour and in black and white.
#include "Noise.h"
#include "PainterRegistry.h"
#include "Painters.h"
#include "Shade.h"
#include "Worlds.h"
#include "manager/AreaTable.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Works from back to front: two star fields, the halo and the globe, then the sun and the small
// moon, so the sun's glow falls on top of the Earth's edge.
void endingBg1(Image& c, const PictureRecipe&, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    c.fill(p["space0"]);
    worlds::stars(c, p, noise::hash("ending-1"), 7.0f, false);
    worlds::stars(c, p, noise::hash("ending-1b"), 1.2f, true);
    const float cx = 250, cy = 250, r = 170;
    // The halo is two discs laid under the globe of radius 170, so only their rims stay in sight:
    // cyan3 out to 171.5 and cyan1 out to 173.
    c.fillCircle(cx, cy, r + 3, p["cyan1"]);
    c.fillCircle(cx, cy, r + 1.5f, p["cyan3"]);
    worlds::paint(c, "earth", cx, cy, r, p);
    // The sun breaking over the limb.
    c.forEachInEllipse(112, 132, 30, 12, [&](int x, int y) {
        if (noise::bayer(x, y) < 0.6f) c.set(x, y, p["yellow2"]);
    });
    c.fillCircle(108, 128, 6, p["yellow3"]);
    c.fillCircle(108, 128, 3.5f, p["white"]);
    c.thickLine(60, 128, 156, 128, 1, p["yellow3"]);
    worlds::paint(c, "moon", 60, 40, 12, p);
}

// Evening over the spaceport: sky from space to sunset, a landing field,
// the control tower and flags. The top rows match the space backdrop that
// stands above this picture.
void endingBg2(Image& c, const PictureRecipe&, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    static const char* kSky[] = {"space0", "space1", "space2", "space3", "violet1", "pink1", "orange1", "orange2"};
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Seven colour steps spread over 130 rows, shifted by the Bayer value so that
            // neighbouring bands mix. At row 74 the base is 3.98: a Bayer value of 0.2 gives 3.68
            // and "space3", 0.8 gives 4.28 and "violet1". The clamp keeps the lower rows on the
            // last colour.
            const float t = float(y) / 130.0f * 7.0f + noise::bayer(x, y) - 0.5f;
            c.set(x, y, p[kSky[std::clamp(int(t), 0, 7)]]);
        }
    worlds::stars(c, p, noise::hash("ending-2"), 1.0f, false);
    // Since 31 and 60 share no factor, the 60 dots fall on 60 different rows, one on each of the
    // top 60.
    for (int i = 0; i < 60; ++i)
        c.set((i * 97) % c.width(), (i * 31) % 60, p["grey2"]);
    // Hills, field, tower, pad lights.
    for (int x = 0; x < c.width(); ++x) {
        // Each column is filled from its own noise height to the bottom edge; the field painted
        // next covers whatever lies below row 140.
        const int top = 120 + int(noise::fractal(float(x) * 0.02f, 1, 5, 3) * 16);
        c.fillRect(x, top, 1, c.height() - top, p["violet0"]);
    }
    c.fillRect(0, 140, c.width(), 60, p["green0"]);
    c.fillRect(0, 140, c.width(), 1, p["green1"]);
    // The shaft ends on row 139, right above the field, and the cab overlaps its top two rows so
    // that no gap shows.
    c.fillRect(240, 84, 14, 56, p["grey1"]);
    c.fillRect(232, 74, 30, 12, p["grey2"]);
    c.fillRect(234, 77, 26, 4, p["cyan2"]);
    c.fillRect(246, 66, 2, 8, p["grey2"]);
    c.set(246, 65, p["red3"]);
    c.fillEllipse(120, 150, 70, 8, p["grey1"]);
    c.strokeEllipse(120, 150, 70, 8, p["yellow1"]);
    // Lamps alternate between the near and the far edge of the pad: even ones on row 157, odd ones
    // on row 143, from x 54 to 187.
    for (int i = 0; i < 8; ++i)
        c.set(54 + i * 19, 150 + (i % 2 ? -7 : 7), p["yellow3"]);
    for (const int x : {30, 300}) {
        c.fillRect(x, 104, 1, 36, p["grey3"]);
        c.fillRect(x + 1, 104, 14, 8, p[x == 30 ? "red2" : "blue2"]);
        c.fillRect(x + 1, 107, 14, 2, p["white"]);
    }
}

// The crowd waves in three frames; each person has its own phase.
void crowd(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    static const char* kClothes[] = {"red2",  "blue2",   "green2", "yellow1", "orange2",
                                     "cyan2", "violet2", "pink2",  "grey3"};
    static const char* kSkin[] = {"tan", "brown2", "orange3", "brown1"};
    // The seed is the same for each frame and no draw depends on the frame index, so the same
    // people stand in the same places. A draw made for one pose only would reshuffle everybody
    // after it.
    Rng rng(noise::hash("crowd"));
    for (int row = 0; row < 3; ++row) {
        // Row 0 is the back row: it stands 12 pixels higher, is drawn at 0.75 scale in plain
        // greys, and is painted first so that the nearer rows overlap it.
        const int baseY = c.height() - 1 - (2 - row) * 6;
        const float scale = 0.75f + 0.12f * float(row);
        for (float x = float(rng.range(0, 6)); x < float(c.width()); x += rng.range(9.0f, 13.0f) * scale) {
            const int phase = rng.range(0, 2);
            // Somebody with phase 2 takes pose 0 in frame 1, pose 1 in frame 2 and pose 2 in frame
            // 3.
            const int pose = (recipe.index + phase) % 3;
            const Rgba body = p[row == 0 ? "grey1" : kClothes[rng.range(0, 8)]];
            const Rgba skin = p[row == 0 ? "grey2" : kSkin[rng.range(0, 3)]];
            const float h = (20 + float(rng.range(0, 5))) * scale;
            const float top = float(baseY) - h;
            c.fillRect(int(x) - 3, int(top + 6 * scale), int(7 * scale), int(h - 6 * scale) + 1, body);
            c.fillCircle(x + 0.5f, top + 3 * scale, 3.2f * scale, skin);
            const float armY = top + 7 * scale;
            // Negative reach is upward. The left arm goes 9, 6, 2 through the poses while the
            // right goes 6, 3, 9, so the arms don't move as a pair.
            const float reach = pose == 0 ? -9.0f : pose == 1 ? -6.0f : -2.0f;
            c.thickLine(x - 3, armY, x - 6, armY + reach * scale, 1.6f, body);
            c.thickLine(x + 3, armY, x + 6, armY + (pose == 2 ? -9.0f : reach + 3) * scale, 1.6f, body);
        }
    }
    c.outline(p["ink"]);
}

// Area cards: the area's world with the shuttle passing by; the black and
// white card is the colour card in grey.
void areaCard(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    if (recipe.param("bw", "0") == "1") {
        // The grey card is made from the finished colour card of the same index, for instance
        // "Ending-Area3-Color.png", so that file name must stay in step with this pattern. Frame,
        // ship and stars come along with it.
        const std::string colourName = "Ending-Area" + std::to_string(recipe.index) + "-Color.png";
        const Image& colour = ctx.picture(colourName);
        const std::vector<Rgba>& grey = p.ramp("moon");
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const Rgba q = colour.get(x, y);
                if (q.a == 0) continue;
                // The weights add up to 1, so pure red gives 0.3. The factor 1.25 below brightens
                // the card: a luminance of 0.8 already asks for the top of the ramp, while
                // anything under 0.06 becomes ink.
                const float lum = (0.3f * float(q.r) + 0.59f * float(q.g) + 0.11f * float(q.b)) / 255.0f;
                c.set(x, y, lum < 0.06f ? p["ink"] : shade::rampAt(grey, lum * 1.25f, x, y));
            }
        return;
    }
    c.fill(p["space0"]);
    worlds::stars(c, p, noise::hash(recipe.name), 8.0f, true);
    // The row is dereferenced unchecked, so the index is clamped first and the table has to hold a
    // row for each number from 1 to kCount.
    const AreaRow& area = *AreaTable::find(std::clamp(recipe.index, 1, AreaTable::kCount));
    const std::string world = area.world;
    const float cx = float(c.width()) * 0.62f, cy = float(c.height()) * 0.55f;
    // The belt and the gate beyond have no globe: their level pictures stand in.
    if (world == "belt") {
        c.blit(ctx.picture(std::string(area.pictureStem) + "-2.png").cropped(20, 0, 180, 110), 0, 0);
    } else if (world == "beyond") {
        c.blitCentred(ctx.picture(std::string(area.pictureStem) + "-4.png"), cx, cy);
    } else {
        worlds::paint(c, area.world, cx, cy, world == "saturn" ? 30.0f : 40.0f, p);
    }
    c.blitCentred(ctx.picture("Ship-1100.png").recentred(26, 26).rotated(90), 36, 30);
    // The double frame comes last, so neither the world nor the ship can cover it.
    c.strokeRect(0, 0, c.width(), c.height(), p["blue2"]);
    c.strokeRect(1, 1, c.width() - 2, c.height() - 2, p["blue0"]);
}

} // namespace

// The painters live in the unnamed namespace, so this call is the one way to reach them from
// outside.
void registerEndingPainters(PainterRegistry& registry)
{
    registry.add("ending-bg1", endingBg1);
    registry.add("ending-bg2", endingBg2);
    registry.add("crowd", crowd);
    registry.add("area-card", areaCard);
}
