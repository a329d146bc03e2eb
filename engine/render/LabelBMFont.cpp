/*
 * Lays text out once, when it is set, and then only draws the stored quads. setString decodes the
 * UTF-8 text and walks a pen over it, taking glyphs and kerning from a font borrowed from the
 * cache. The result is a list of placed glyphs in label space, with y pointing up, and the content
 * size.
 */
#include "render/LabelBMFont.h"

#include "render/BMFontCache.h"
#include "render/RenderContext.h"

#include <algorithm>

namespace eng {

namespace {

// Decodes UTF-8; stray or truncated bytes are skipped.
std::vector<std::uint32_t> codePoints(const std::string& text)
{
    std::vector<std::uint32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = std::uint8_t(text[i]);
        std::size_t extra = 0;
        std::uint32_t cp = lead;
        // The lead byte tells how many bytes follow and holds the top bits. For C3 A9 it gives 3,
        // and the next byte adds 29 hex, making E9, the letter é.
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else if (lead >= 0x80) {
            // A continuation byte without a lead, or a byte that can't start a sequence.
            ++i;
            continue;
        }
        // Checks that the whole sequence is there before any of its bytes is read.
        bool ok = i + extra < text.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto next = std::uint8_t(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            // Moves on by one byte only, so a good character right after a broken sequence is
            // kept.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

} // namespace

RefPtr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile)
{
    return createWithInit<LabelBMFont>(text, fntFile);
}

bool LabelBMFont::init(const std::string& text, const std::string& fntFile)
{
    font_ = BMFontCache::instance().fontForFile(fntFile);
    // The font is needed before setString, because layout measures with it.
    if (font_ == nullptr || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setString(text);
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    text_ = text;
    layout();
}

// Lines are left-aligned and lineHeight apart, the first at the top. A line
// is as wide as its pen travel, or its last glyph's right edge if further.
// An empty text has no size.
void LabelBMFont::layout()
{
    glyphs_.clear();
    if (font_ == nullptr || text_.empty()) {
        setContentSize({0, 0});
        return;
    }
    const std::vector<std::uint32_t> points = codePoints(text_);
    const float lineHeight = font_->lineHeight();
    // A newline at the end counts too: "A\n" is two lines high.
    const auto lineCount = 1 + std::count(points.begin(), points.end(), std::uint32_t('\n'));
    const float height = lineHeight * float(lineCount);

    float width = 0, pen = 0, lineRight = 0, lineTop = height;
    // Zero means there is no left neighbour, so the first glyph of a line gets no kerning.
    std::uint32_t previous = 0;
    for (const std::uint32_t cp : points) {
        if (cp == '\n') {
            width = std::max({width, pen, lineRight});
            pen = lineRight = 0;
            lineTop -= lineHeight;
            previous = 0;
            continue;
        }
        const BMGlyph* glyph = font_->glyph(cp);
        // A character the font lacks takes no room, and its neighbours are kerned as if they
        // touched.
        if (glyph == nullptr) continue;
        if (previous != 0) pen += font_->kerning(previous, cp);
        // Glyphs without a picture, such as a space, only move the pen.
        if (glyph->rect.size.width > 0 && glyph->rect.size.height > 0) {
            // The font measures down from the line's top, the label up from its bottom. With a
            // line top of 40, yOffset 3 and height 12, the corner is at y = 25.
            const Vec2 corner{pen + glyph->xOffset, lineTop - glyph->yOffset - glyph->rect.size.height};
            glyphs_.push_back({glyph->page, glyph->rect, corner});
            lineRight = std::max(lineRight, corner.x + glyph->rect.size.width);
        }
        pen += glyph->xAdvance;
        previous = cp;
    }
    // The last line has no newline to close it, so it is measured here.
    width = std::max({width, pen, lineRight});
    setContentSize({width, height});
}

void LabelBMFont::draw(RenderContext& ctx, const AffineTransform& toWorld, std::uint8_t opacity) const
{
    for (const PlacedGlyph& g : glyphs_) {
        // Moves the quad to its place in the label before the world transform applies. Colour is
        // read on each draw, so changing it needs no new layout.
        const AffineTransform toGlyph{1, 0, 0, 1, g.position.x, g.position.y};
        ctx.drawQuad(*g.page, g.source, g.source.size, toWorld.concat(toGlyph), opacity, getColor(), false, false);
    }
}

} // namespace eng
