// Text rasterised with an outline pixel font at its native size through
// FreeType in monochrome mode: every glyph pixel is fully on or off, so
// text pictures have no soft fringe. At 8 pixels a few glyphs that do not
// read at that size ("N", "M", the comma) are drawn by hand instead.
#pragma once

#include "Image.h"

#include <memory>
#include <string>
#include <string_view>

struct FT_LibraryRec_;
struct FT_FaceRec_;

class PixelFont {
  public:
    // Throws std::runtime_error when FreeType cannot open the font.
    PixelFont(const std::string& path, int pixelSize);
    ~PixelFont();
    PixelFont(const PixelFont&) = delete;
    PixelFont& operator=(const PixelFont&) = delete;

    [[nodiscard]] int lineHeight() const { return pixelSize_; }
    // One line of text as a white mask, lineHeight() pixels tall.
    [[nodiscard]] Image renderLine(std::u32string_view text) const;
    [[nodiscard]] int measure(std::u32string_view text) const;

    static std::u32string decodeUtf8(std::string_view text);

  private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    int pixelSize_ = 8;
    int ascender_ = 7;
};
