// The letter fonts of names, dates and record tables ("whiteletters.fnt",
// "greyletters.fnt"): the printable ASCII letters, digits and signs of the
// pixel font at 8 pixels, each glyph as wide as the font draws it, with a
// one-pixel shadow to the lower right, in the BMFont text format with one
// page picture beside it.
#pragma once

#include "Palette.h"
#include "PixelFont.h"

#include <string>

class LetterFontWriter {
  public:
    // Throws std::runtime_error on a write failure.
    static void writeAll(const PixelFont& font, const Palette& palette, const std::string& outDir);
};
