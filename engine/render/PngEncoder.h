// Writes RGBA8 pictures as PNG files (screenshots): unfiltered rows, deflated
// with libdeflate, in the one colour type the game's own pictures use, so
// the file reads back through the fast decoder (render/PngDecoder.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

class PngEncoder {
  public:
    // `rgba` is width x height pixels, rows from the top. Empty when the
    // sizes do not match or the picture cannot be compressed.
    static std::vector<std::uint8_t> encodeRgba8(int width, int height, std::span<const std::uint8_t> rgba);
    // False when the picture is refused or the file cannot be written whole.
    static bool writeFile(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);
};

} // namespace eng
