/*
 * Builds text pictures in steps that each return a new image: lines makes a mask, fill or fillRamp
 * colours it, withShadow adds depth, and centre finally draws the result into the caller's canvas.
 */
#include "TextArt.h"

#include <algorithm>
#include <stdexcept>

namespace textart {

Image lines(const PixelFont& font, const std::string& utf8, int spacing)
{
    std::vector<Image> rendered;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        // Without a further newline, end is npos and substr takes the rest. Empty text still gives
        // one line, and a trailing newline adds an empty one.
        rendered.push_back(font.renderLine(PixelFont::decodeUtf8(utf8.substr(start, end - start))));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    int w = 0;
    for (const Image& r : rendered)
        w = std::max(w, r.width());
    const int h = spacing * int(rendered.size() - 1) + font.lineHeight();
    Image out(w, h);
    for (std::size_t i = 0; i < rendered.size(); ++i)
        out.blit(rendered[i], (w - rendered[i].width()) / 2, int(i) * spacing);
    return out;
}

Image fill(const Image& mask, Rgba c)
{
    Image out(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.opaque(x, y)) out.set(x, y, c);
    return out;
}

Image fillRamp(const Image& mask, const std::vector<Rgba>& ramp)
{
    // The ramp spans only the opaque rows, so blank padding takes no share of it. The top row gets
    // the last entry and the bottom row the first: with 5 entries and 9 rows, the middle row has t
    // = 0.5 and index 2. The ramp must not be empty, as size() - 1 would wrap around.
    int bx = 0, by = 0, bw = 0, bh = 0;
    mask.opaqueBounds(bx, by, bw, bh);
    Image out(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y) {
        const float t = bh > 1 ? 1.0f - float(y - by) / float(bh - 1) : 1.0f;
        const std::size_t index = std::min(ramp.size() - 1, std::size_t(t * float(ramp.size() - 1) + 0.5f));
        for (int x = 0; x < mask.width(); ++x)
            if (mask.opaque(x, y)) out.set(x, y, ramp[index]);
    }
    return out;
}

Image withShadow(const Image& img, Rgba shadow)
{
    Image out(img.width() + 1, img.height() + 1);
    // The shadow goes first so that the image covers it.
    out.blit(fill(img, shadow), 1, 1);
    out.blit(img, 0, 0);
    return out;
}

void centre(Image& canvas, const Image& img, int dy)
{
    // Blank margins are cut away before measuring, so the visible pixels are what gets centred and
    // checked for fit.
    int bx = 0, by = 0, bw = 0, bh = 0;
    img.opaqueBounds(bx, by, bw, bh);
    if (bw > canvas.width() || bh > canvas.height())
        throw std::runtime_error("text of " + std::to_string(bw) + "x" + std::to_string(bh) + " does not fit " +
                                 std::to_string(canvas.width()) + "x" + std::to_string(canvas.height()));
    canvas.blit(img.cropped(bx, by, bw, bh), (canvas.width() - bw) / 2, (canvas.height() - bh) / 2 + dy);
}

} // namespace textart
