// Painters of the pictures that carry words or numbers: plain text, framed
// buttons, story captions, the title logo, the studio logo and the pixel
// digits of score pictures.
#include "PainterRegistry.h"
#include "Painters.h"
#include "Shade.h"
#include "TextArt.h"

#include <algorithm>

namespace {

// Pixels between line tops, shared by the painters here that call textart::lines.
constexpr int kLineSpacing = 10;

Image outlined(const Image& art, Rgba c)
{
    // Two more pixels in each direction make room for the outline at the edges of the art.
    Image out = art.recentred(art.width() + 2, art.height() + 2);
    out.outline(c);
    return out;
}

// A dark, slightly see-through band behind words that sit on bright art:
// as wide as the words and `margin` points either side, as tall as the
// canvas, its corners cut.
void backingBand(Image& canvas, const Image& art, Rgba fill, int margin)
{
    int bx = 0, by = 0, bw = 0, bh = 0;
    art.opaqueBounds(bx, by, bw, bh);
    const int w = std::min(canvas.width(), bw + 2 * margin), h = canvas.height();
    const int x = (canvas.width() - w) / 2;
    canvas.fillRect(x + 1, 0, w - 2, h, fill.withAlpha(216));
    canvas.fillRect(x, 1, w, h - 2, fill.withAlpha(216));
}

// A language's own value of a setting: "key_ja" over "key".
int languageParam(const PictureRecipe& recipe, const PaintContext& ctx, const std::string& key, int fallback)
{
    return recipe.intParam(key + "_" + ctx.language, recipe.intParam(key, fallback));
}

// Half the extent a picture centred on the origin needs so that the span
// [from, from + size) fits, rounded to whole points.
int halfExtent(int from, int size) { return std::max({0, -from, from + size}); }

// Replaces canvas with a picture sized to `art`, whose glyphs occupy the
// box (gx, gy, gw, gh) inside it. The settings place the glyphs against the
// point the game positions the picture by:
//   bottom=N   the glyphs' bottom edge N points below the picture's centre
//   right=N    the glyphs' right edge N points right of the centre
//   base=N     (for pictures anchored by their lower left corner) the glyphs'
//              bottom edge N points above the picture's bottom edge; rows
//              of the art below that are cut
//   pad=N      clear columns either side of a centred picture
// Each may carry a language suffix (base_ja) that wins in that language.
void fitToText(Image& canvas, const Image& art, int gx, int gy, int gw, int gh, const PictureRecipe& recipe,
               const PaintContext& ctx)
{
    if (recipe.has("base") || recipe.has("base_" + ctx.language)) {
        const int height = gy + gh + languageParam(recipe, ctx, "base", 0);
        Image out(art.width(), height);
        out.blit(art.cropped(0, 0, art.width(), std::min(art.height(), height)), 0, 0);
        canvas = std::move(out);
        return;
    }
    int w = 0, h = 0, x0 = 0, y0 = 0;
    if (recipe.has("right")) {
        const int left = languageParam(recipe, ctx, "right", 0) - (gx + gw);
        const int half = halfExtent(left, art.width());
        w = 2 * half;
        x0 = half + left;
    } else {
        w = art.width() + 2 * languageParam(recipe, ctx, "pad", 0);
        w += w % 2;
        x0 = (w - art.width()) / 2;
    }
    if (recipe.has("bottom")) {
        const int top = languageParam(recipe, ctx, "bottom", 0) - (gy + gh);
        const int half = halfExtent(top, art.height());
        h = 2 * half;
        y0 = half + top;
    } else {
        h = art.height() + art.height() % 2;
    }
    Image out(w, h);
    out.blit(art, x0, y0);
    canvas = std::move(out);
}

void text(Image& canvas, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& pal = ctx.palette;
    Image mask = textart::lines(ctx.font, ctx.text.get(recipe.param("key")), kLineSpacing);
    const int scale = recipe.intParam("scale", 1);
    if (scale > 1) mask = mask.scaled(scale);
    int gx = 0, gy = 0, gw = 0, gh = 0;
    mask.opaqueBounds(gx, gy, gw, gh);
    Image art = textart::fill(mask, pal[recipe.param("colour", "white")]);
    if (recipe.has("shadow")) art = textart::withShadow(art, pal[recipe.param("shadow")]);
    if (recipe.has("outline")) {
        art = outlined(art, pal[recipe.param("outline")]);
        ++gx, ++gy;
    }
    if (recipe.param("fit", "0") == "1") {
        // Sized to the words: crop to what was painted, keep the glyph box.
        int ax = 0, ay = 0, aw = 0, ah = 0;
        art.opaqueBounds(ax, ay, aw, ah);
        fitToText(canvas, art.cropped(ax, ay, aw, ah), gx - ax, gy - ay, gw, gh, recipe, ctx);
        return;
    }
    if (recipe.has("box")) {
        canvas.fill(pal[recipe.param("box")]);
        canvas.strokeRect(0, 0, canvas.width(), canvas.height(), pal["red3"]);
        canvas.set(0, 0, kClear);
        canvas.set(canvas.width() - 1, 0, kClear);
        canvas.set(0, canvas.height() - 1, kClear);
        canvas.set(canvas.width() - 1, canvas.height() - 1, kClear);
    }
    if (recipe.has("band")) backingBand(canvas, art, pal[recipe.param("band")], 6);
    textart::centre(canvas, art);
}

// Palette entry names for one button state, held as pointers to string literals, so there is
// nothing to free.
struct ButtonLook {
    const char *fill, *border, *highlight, *ink, *shadow;
};

ButtonLook buttonLook(const std::string& state)
{
    if (state == "on") return {"orange1", "yellow2", "orange2", "white", "orange0"};
    if (state == "locked") return {"grey1", "grey2", "grey1", "grey3", "grey0"};
    // "normal" and any unknown state get the blue look.
    return {"blue1", "blue3", "blue2", "white", "blue0"};
}

// A rounded frame with a lit top edge, the shape every button shares.
void buttonFrame(Image& canvas, const ButtonLook& look, const Palette& pal)
{
    const int w = canvas.width(), h = canvas.height();
    // Two overlapping rectangles leave the corner pixels untouched. At 20 by 10, the first covers
    // columns 1 to 18 and the second rows 1 to 8, so (0, 0) belongs to neither.
    canvas.fillRect(1, 0, w - 2, h, pal[look.border]);
    canvas.fillRect(0, 1, w, h - 2, pal[look.border]);
    canvas.fillRect(1, 1, w - 2, h - 2, pal[look.fill]);
    // Highlight and shadow lie inside the border, on the first and last row of the fill, and must
    // follow it to stay visible.
    canvas.fillRect(2, 1, w - 4, 1, pal[look.highlight]);
    canvas.fillRect(2, h - 2, w - 4, 1, pal[look.shadow]);
}

void button(Image& canvas, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& pal = ctx.palette;
    const ButtonLook look = buttonLook(recipe.param("state", "normal"));
    const Image mask = textart::lines(ctx.font, ctx.text.get(recipe.param("key")), kLineSpacing);
    if (recipe.has("fit")) {
        // As wide as the words and fit= clear points of button either side.
        int bx = 0, by = 0, bw = 0, bh = 0;
        mask.opaqueBounds(bx, by, bw, bh);
        const int w = bw + 1 + 2 * recipe.intParam("fit", 3);
        canvas = Image(w + w % 2, canvas.height());
    }
    buttonFrame(canvas, look, pal);
    Image art = textart::withShadow(textart::fill(mask, pal[look.ink]), pal[look.shadow]);
    textart::centre(canvas, art, 1);
}

void caption(Image& canvas, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& pal = ctx.palette;
    const Image mask = textart::lines(ctx.font, ctx.text.get(recipe.param("key")), kLineSpacing);
    Image art = textart::withShadow(textart::fill(mask, pal["white"]), pal["space2"]);
    // Over a busy picture the words need a dark edge to stay readable.
    if (recipe.has("outline")) art = outlined(art, pal[recipe.param("outline")]);
    if (recipe.has("band")) backingBand(canvas, art, pal[recipe.param("band")], 8);
    textart::centre(canvas, art);
}

void logo(Image& canvas, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& pal = ctx.palette;
    const Image big = textart::lines(ctx.font, ctx.text.get(recipe.param("key")), kLineSpacing).scaled(3);
    Image title = textart::fillRamp(big, pal.ramp("gold"));
    // Each call wraps the previous result, giving an orange0 line inside an ink line; together
    // they add four pixels to width and height.
    title = outlined(title, pal["orange0"]);
    title = outlined(title, pal["ink"]);
    // The title is centred in a strip of its own, 30 rows high, and centre throws if the outlined
    // title is taller. The strip is blitted after the streak, so the letters lie over it.
    Image head(canvas.width(), 30);
    textart::centre(head, title);
    // A shooting-star streak under the title's first letters.
    canvas.thickLine(8, 31, 70, 29, 2, pal["cyan1"]);
    canvas.thickLine(40, 30.5f, 92, 29.5f, 1, pal["cyan3"]);
    canvas.fillCircle(94, 29.5f, 2, pal["white"]);
    canvas.blit(head, 0, 0);
    const Image sub = textart::lines(ctx.font, ctx.text.get(recipe.param("sub")), kLineSpacing);
    Image subArt = textart::withShadow(textart::fill(sub, pal["cyan3"]), pal["blue0"]);
    // The subtitle has the bottom 12 rows, its shadow included.
    Image foot(canvas.width(), 12);
    textart::centre(foot, subArt);
    canvas.blit(foot, 0, canvas.height() - 12);
}

void studioLogo(Image& canvas, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& pal = ctx.palette;
    const float cx = 22, cy = 24;
    shade::sphere(canvas, cx, cy, 13, 13, pal.ramp("earth"), -0.6f, -0.7f);
    // The orbit is drawn on a separate image so that its pixels can be picked one by one. Above
    // the centre line only those more than about 12.2 pixels (the root of 150) to either side of
    // cx are copied, which hides the orbit behind the planet of radius 13.
    Image ring(canvas.width(), canvas.height());
    ring.strokeEllipse(cx, cy, 21, 7, pal["yellow2"]);
    // Only the front half of the orbit passes over the planet.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (ring.opaque(x, y) && (float(y) + 0.5f > cy || (x - cx) * (x - cx) > 150))
                canvas.set(x, y, ring.get(x, y));
    canvas.fillCircle(cx + 17, cy + 4, 2, pal["white"]);
    const Image mask = textart::lines(ctx.font, ctx.text.get(recipe.param("key")), kLineSpacing);
    Image art = textart::withShadow(textart::fill(mask, pal["white"]), pal["blue1"]);
    // The orbit reaches x = 22 + 21 = 43, so the first 46 columns are left to it and the name is
    // centred in the remaining width.
    Image right(canvas.width() - 46, canvas.height());
    textart::centre(right, art);
    canvas.blit(right, 46, 0);
}

void digits(Image& canvas, const PictureRecipe& recipe, const PaintContext& ctx)
{
    const Palette& pal = ctx.palette;
    std::string value = recipe.param("text", "");
    if (value.empty()) {
        // Without a text parameter the number comes from the picture's name: "score-100.png" gives
        // "100". If there is no dash, dash + 1 wraps to 0 and the whole stem is used.
        const std::size_t dash = recipe.name.rfind('-'), dot = recipe.name.rfind(".png");
        value = recipe.name.substr(dash + 1, dot - dash - 1);
    }
    Image art = textart::fill(ctx.digits.render(value, 1), pal[recipe.param("colour", "white")]);
    // An outline adds two rows and a shadow only one, so a canvas with a single spare row gets the
    // shadow.
    if (canvas.height() > ctx.digits.height() + 1)
        art = outlined(art, pal["ink"]);
    else
        art = textart::withShadow(art, pal["orange0"]);
    textart::centre(canvas, art);
}

} // namespace

void registerTextPainters(PainterRegistry& registry)
{
    // The painters are local to this file, so these names are how other code reaches them.
    registry.add("text", text);
    registry.add("button", button);
    registry.add("caption", caption);
    registry.add("logo", logo);
    registry.add("studio-logo", studioLogo);
    registry.add("digits", digits);
}
