// Shots and blasts: lasers, orbs, crystals and plasma bolts for every
// weapon, the Brainstorm beam, and the explosion frames.
#include "Noise.h"
#include "PainterRegistry.h"
#include "Painters.h"
#include "Shade.h"

#include <algorithm>
#include <cmath>

namespace {

// A bolt along the picture's height; bright end forward (up, or down with down=1).
void laser(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const std::vector<Rgba>& ramp = ctx.palette.ramp(recipe.param("ramp"));
    const bool down = recipe.param("down", "0") == "1";
    const int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y) {
        // Runs from 0 at the tail to 1 at the leading end, whichever way the bolt points, so the
        // taper and the brightness below need no case for direction.
        const float along = down ? float(y) / float(h - 1) : 1.0f - float(y) / float(h - 1);
        for (int x = 0; x < w; ++x) {
            const float side = w > 1 ? std::abs(float(x) - float(w - 1) / 2) / (float(w) / 2) : 0.0f;
            // The last fifth narrows to a point: at along 0.1 the taper is 0.5, so pixels with
            // side above 0.525 stay empty. In a bolt 3 wide the outer columns have side 0.67 and
            // start only at along 0.13.
            const float taper = along < 0.2f ? along / 0.2f : 1.0f;
            if (side > taper * 1.05f) continue;
            // On the centre line the brightness climbs from 0.35 at the tail to 1 at the tip; the
            // sides lose up to half a ramp.
            c.set(x, y, shade::rampAt(ramp, 0.35f + 0.65f * along - side * 0.5f, x, y));
        }
    }
    c.set(w / 2, down ? h - 1 : 0, ramp.back());
}

void orb(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    // Half the shorter side, so the ball stays round and inside a picture that is not square.
    const float r = float(std::min(c.width(), c.height())) / 2;
    shade::sphere(c, float(c.width()) / 2, float(c.height()) / 2, r, r, ctx.palette.ramp(recipe.param("ramp")), -0.6f,
                  -0.7f, 0.45f);
}

void spikeOrb(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const std::vector<Rgba>& ramp = ctx.palette.ramp(recipe.param("ramp"));
    const float cx = float(c.width()) / 2, cy = float(c.height()) / 2;
    // Drawn from back to front: dark diagonals, the brighter upright cross, then the ball that
    // hides where they meet. The ramp needs at least three colours.
    c.line(0, 0, c.width() - 1, c.height() - 1, ramp[1]);
    c.line(c.width() - 1, 0, 0, c.height() - 1, ramp[1]);
    c.fillRect(int(cx) - 1, 0, 2, c.height(), ramp[2]);
    c.fillRect(0, int(cy) - 1, c.width(), 2, ramp[2]);
    shade::sphere(c, cx, cy, 2.6f, 2.6f, ramp, -0.6f, -0.7f, 0.5f);
}

void diamond(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const std::vector<Rgba>& ramp = ctx.palette.ramp(recipe.param("ramp"));
    const float w = float(c.width()), h = float(c.height());
    c.fillPolygon({{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}}, ramp[1]);
    // The lower three corners lie on one level, so this lights only the upper half, inset to leave
    // a darker edge. It reads ramp[3], so the ramp needs four colours or more.
    c.fillPolygon({{w / 2, 1}, {w - 1.5f, h / 2}, {w / 2, h / 2}, {1.5f, h / 2}}, ramp[3]);
    c.set(int(w / 2), 1, ramp.back());
}

// A blob with a trailing tail, head down (the shot flies down at rotation 0).
void plasma(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const std::vector<Rgba>& ramp = ctx.palette.ramp(recipe.param("ramp"));
    const float w = float(c.width()), h = float(c.height());
    // The tail widens from 2 pixels at the top to w - 2 at the level of the head's centre. It goes
    // first so that the ball covers the joint; in an 8 x 16 picture the ball has radius 4 around y
    // = 12 and just touches the bottom.
    c.fillPolygon({{w / 2 - 1, 0}, {w / 2 + 1, 0}, {w - 1, h - w / 2}, {1, h - w / 2}}, ramp[1]);
    shade::sphere(c, w / 2, h - w / 2, w / 2, w / 2, ramp, -0.5f, -0.5f, 0.5f);
}

// The Brainstorm beam: six frames that flare up, crackle and die out.
void beam(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    static constexpr float kWidth[] = {1.5f, 3.0f, 4.5f, 4.5f, 3.0f, 1.5f};
    // Frames count from 1; an index outside 1..6 takes the nearest end's width.
    const float half = kWidth[std::clamp(recipe.index - 1, 0, 5)];
    const float cx = float(c.width()) / 2;
    Rng rng(noise::hash(recipe.name));
    for (int y = 0; y < c.height(); ++y) {
        const float wobble = (recipe.index == 3 || recipe.index == 4) ? rng.range(-1.0f, 1.0f) : 0.0f;
        // The three rows at each end shrink to 60 %, which rounds off the beam: a half width of
        // 4.5 becomes 2.7 there.
        const float hw = half * (y < 3 || y > c.height() - 4 ? 0.6f : 1.0f);
        for (int x = 0; x < c.width(); ++x) {
            const float d = std::abs(float(x) + 0.5f - cx - wobble);
            if (d > hw) continue;
            c.set(x, y, d < hw * 0.35f ? p["white"] : d < hw * 0.7f ? p["pink2"] : p["violet2"]);
        }
    }
}

// A blast that swells, burns through its colours and breaks into smoke.
void explosion(Image& c, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    const std::vector<Rgba>& fire = p.ramp(recipe.param("ramp"));
    const float t = recipe.progress();
    const float cx = float(c.width()) / 2, cy = float(c.height()) / 2;
    const float maxR = float(c.width()) / 2 - 1;
    const bool big = recipe.param("big", "0") == "1";
    // Seeded by the kind of blast, not by the frame, so every frame starts from the same random
    // sequence and the blast doesn't jump about as it grows.
    Rng rng(noise::hash(big ? "boss-blast" : "blast"));
    const int blobs = big ? 14 : 6;
    for (int i = 0; i < blobs; ++i) {
        const float angle = rng.range(0.0f, 6.2832f);
        // Blobs drift outwards as t rises: the factor grows from 0.4 at t = 0 to 1.4 at t = 1, at
        // most 0.77 of maxR from the centre.
        const float dist = rng.range(0.0f, 0.55f) * maxR * (0.4f + t);
        const float size = rng.range(0.35f, 0.6f) * maxR * (big ? 0.7f : 1.0f);
        const float bx = cx + std::cos(angle) * dist, by = cy + std::sin(angle) * dist;
        // A blob starts at 35 % of its size, is full from t = 0.41 and shrinks after 0.7. The
        // shrink factor is 1 at t = 0.7, so there is no jump, and falls to 0.4 at t = 1.
        const float r = size * std::min(1.0f, 0.35f + t * 1.6f) * (t > 0.7f ? (1.2f - t) * 2.0f : 1.0f);
        if (r < 0.8f) continue;
        const std::uint32_t seed = rng.next();
        c.forEachInEllipse(bx, by, r, r, [&](int x, int y) {
            const float d = std::hypot(float(x) + 0.5f - bx, float(y) + 0.5f - by) / r;
            // Hottest in the middle of the blob and cooling with time; the noise breaks up what
            // would otherwise be clean rings.
            const float heat =
                (1.0f - d) * 1.3f - t * 0.9f + noise::value(float(x) * 0.4f, float(y) * 0.4f, seed) * 0.3f;
            // Late in the blast a growing share of pixels is left out in an ordered pattern. The
            // threshold is 0 at t = 0.55 and 0.86 at t = 1. A skipped pixel keeps whatever an
            // earlier blob put there.
            if (t > 0.55f && noise::bayer(x, y) < (t - 0.55f) * 1.9f) return;
            Rgba col = heat > 0.1f ? shade::rampAt(fire, heat, x, y) : p[t > 0.5f ? "grey1" : "red1"];
            // Comes after the choice above because it overrides both outcomes, turning cool fire
            // as well as the dark rim to smoke.
            if (t > 0.6f && heat < 0.3f) col = p["grey2"];
            c.set(x, y, col);
        });
    }
    if (recipe.index == recipe.first) c.fillCircle(cx, cy, maxR * 0.3f, p["white"]);
}

} // namespace

void registerShotPainters(PainterRegistry& registry)
{
    registry.add("laser", laser);
    registry.add("orb", orb);
    registry.add("spike-orb", spikeOrb);
    registry.add("diamond", diamond);
    registry.add("plasma", plasma);
    registry.add("beam", beam);
    registry.add("explosion", explosion);
}
