// The review picture of the 8-pixel font: every printable ASCII character
// and a few words of both languages, at 1x and at 4x, white on the darkest
// sky, so odd glyphs show up before they reach a picture.
#pragma once

#include "PixelFont.h"

#include <string>

class FontReview {
  public:
    // Throws std::runtime_error when the file cannot be written.
    static void write(const PixelFont& font, const std::string& path);
};
