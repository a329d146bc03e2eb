// The game's icon: a round window onto space with a planet below, the
// shuttle climbing on full thrust and an astronaut waiting to be picked up.
// It is drawn once at 64 x 64 from frames of the sprite sheet and every
// larger size is that picture with each pixel made a k x k block, so the
// icon stays as crisp as the game's own pixels.
#include "Noise.h"
#include "PainterRegistry.h"
#include "Painters.h"

#include <stdexcept>

namespace {

constexpr int kBase = 64;
constexpr float kCentre = kBase / 2.0f;
constexpr float kRadius = kCentre - 1.0f;

// Keeps the pixels of src inside the porthole.
void blitInside(Image& canvas, const Image& src, int x, int y)
{
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            const float dx = float(x + sx) + 0.5f - kCentre, dy = float(y + sy) + 0.5f - kCentre;
            if (src.opaque(sx, sy) && dx * dx + dy * dy <= (kRadius - 2.0f) * (kRadius - 2.0f))
                canvas.set(x + sx, y + sy, src.get(sx, sy));
        }
}

Image paintBase(const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& p = ctx.palette;
    Image base(kBase, kBase);
    base.fillCircle(kCentre, kCentre, kRadius, p["space3"]);
    base.fillCircle(kCentre, kCentre, kRadius - 1.5f, p["space1"]);
    Rng rng(noise::hash("icon-stars"));
    for (int i = 0; i < 14; ++i) {
        const int x = rng.range(10, 54), y = rng.range(8, 40);
        if (base.opaque(x, y)) base.set(x, y, p[i % 3 == 0 ? "white" : "grey3"]);
    }
    // The planet rises from the lower left.
    blitInside(base, ctx.picture(recipe.param("planet")), -16, 30);
    blitInside(base, ctx.picture(recipe.param("astronaut")), 9, 14);
    const Image ship = ctx.picture(recipe.param("ship")).scaled(2);
    blitInside(base, ship, 36 - ship.width() / 2, 30 - ship.height() / 2);
    base.outline(p["ink"]);
    return base;
}

void icon(Image& canvas, const PictureRecipe& recipe, const PaintContext& ctx)
{
    if (canvas.width() != canvas.height() || canvas.width() % kBase != 0)
        throw std::runtime_error("an icon is square and a multiple of 64 pixels wide");
    canvas.blit(paintBase(recipe, ctx).scaled(canvas.width() / kBase), 0, 0);
}

} // namespace

void registerIconPainters(PainterRegistry& registry) { registry.add("icon", icon); }
