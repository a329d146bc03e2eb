// The review picture: every frame of a sheet at its own size on a dark
// grey cell, its name printed under it, laid out in rows.
#pragma once

#include "PixelFont.h"
#include "SpriteSheetBuilder.h"

#include <string>
#include <vector>

class ContactSheet {
  public:
    // Throws std::runtime_error when the file cannot be written.
    static void write(const std::vector<PaintedPicture>& pictures, const PixelFont& font, const std::string& path);
};
