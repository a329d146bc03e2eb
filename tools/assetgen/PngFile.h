// Writes pictures as 8-bit RGBA PNG files (libpng, best compression).
#pragma once

#include "Image.h"

#include <string>

class PngFile {
  public:
    // Throws std::runtime_error when the file cannot be written.
    static void write(const std::string& path, const Image& image);
};
