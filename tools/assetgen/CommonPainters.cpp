// Painters shared by every family: solid blocks and the white hit flash
// made from another picture's silhouette.
#include "PainterRegistry.h"
#include "Painters.h"

namespace {

void solid(Image& canvas, const PictureRecipe& recipe, const PaintContext& ctx)
{
    canvas.fill(ctx.palette[recipe.param("colour")]);
}

// The silhouette of another frame, white with its outline kept pale, so a
// hit reads as a flash without changing the collision shape.
void flash(Image& canvas, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Image& source = ctx.picture(recipe.param("of"));
    const Rgba white = ctx.palette["white"], pale = ctx.palette["grey4"];
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            if (!source.opaque(x, y)) continue;
            const bool rim = !source.opaque(x - 1, y) || !source.opaque(x + 1, y) || !source.opaque(x, y - 1) ||
                             !source.opaque(x, y + 1);
            canvas.set(x, y, rim ? pale : white);
        }
}

} // namespace

void registerCommonPainters(PainterRegistry& registry)
{
    registry.add("solid", solid);
    registry.add("flash", flash);
}
