// The number fonts (assets/fonts.txt): each row names a .fnt file and the
// colours of its glyphs; the glyphs come from the digit glyph table. Every
// font gets one page picture beside it and is written in the BMFont text
// format.
#pragma once

#include "DigitGlyphs.h"
#include "Palette.h"

#include <string>

class BitmapFontWriter {
  public:
    static constexpr int kAdvance = 6;

    // Throws std::runtime_error on a malformed row or a write failure.
    static void writeAll(const std::string& tablePath, const DigitGlyphs& glyphs, const Palette& palette,
                         const std::string& outDir);
};
