// A bitmap font read from a BMFont text file (.fnt) and its page pictures:
// glyph rectangles and offsets, advances, kerning and the line height.
// Fonts are owned by BMFontCache; labels borrow them.
#pragma once

#include "core/Geometry.h"
#include "render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

struct BMGlyph {
    Rect rect;               // in the page picture, pixels from its top-left
    float xOffset = 0;       // from the pen to the glyph's left edge
    float yOffset = 0;       // from the line's top down to the glyph's top edge
    float xAdvance = 0;      // pen movement after the glyph
    Texture* page = nullptr; // owned by the font
};

class BMFont {
  public:
    // The largest .fnt file read. The game's fonts are under 2 KB and a font
    // of every character of the Latin, Greek and Cyrillic scripts with its
    // kerning well under this; larger is a damaged or hostile file.
    static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

    // Null when the file is missing or larger than kMaxFileBytes (said on
    // stderr), has no usable common line, or a page picture cannot be read.
    // `fntName` is resolved through FileUtils.
    static std::unique_ptr<BMFont> load(const std::string& fntName);
    // Parses the text of a .fnt file; pages are looked up beside `fntName`.
    // Null for a text larger than kMaxFileBytes.
    static std::unique_ptr<BMFont> parse(std::string_view text, const std::string& fntName);

    [[nodiscard]] float lineHeight() const { return lineHeight_; }
    // Null for a code point the font does not have.
    [[nodiscard]] const BMGlyph* glyph(std::uint32_t codePoint) const;
    // Extra pen movement between two code points (usually negative or 0).
    [[nodiscard]] float kerning(std::uint32_t first, std::uint32_t second) const;

  private:
    float lineHeight_ = 0;
    std::vector<RefPtr<Texture>> pages_;
    std::map<std::uint32_t, BMGlyph> glyphs_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, float> kernings_;
};

} // namespace eng
