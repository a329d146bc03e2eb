// What a painter may use besides its own settings: the palette, the pixel
// font and the words of the language being painted, the digit glyphs, and
// the other pictures of the same sheet (painted on demand, once).
#pragma once

#include "DigitGlyphs.h"
#include "Image.h"
#include "Palette.h"
#include "PixelFont.h"
#include "TextCatalogue.h"

#include <functional>
#include <string>

struct PaintContext {
    const Palette& palette;
    const PixelFont& font;
    const TextCatalogue& text;
    const DigitGlyphs& digits;
    std::string language;
    // The finished picture with that frame name; throws for an unknown name.
    std::function<const Image&(const std::string&)> picture;
};
