// The fast way in for the pictures the game ships: 8-bit RGBA PNGs, not
// interlaced (all the asset generator writes). The compressed stream is
// inflated in one call straight into the pixel buffer the texture keeps and
// the rows are unfiltered in place, so a sprite sheet costs one pass over its
// pixels and no copies. Every other file is left to stb_image, which decodes
// these the same; the browser build uses stb_image for all.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace eng {

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows from the top, straight alpha
};

class PngDecoder {
  public:
    // The widest and tallest picture any reader takes: twice the largest
    // sprite sheet's side (2048) and the texture size every phone's GPU
    // takes. At 64 MiB of pixels at most, no file can ask for more.
    static constexpr int kMaxSide = 4096;

    // Empty when `file` is not an 8-bit RGBA, non-interlaced PNG whose data
    // decodes to exactly its pixels (anything unusual, damaged or cut short).
    static std::optional<DecodedPng> decodeRgba8(std::span<const std::uint8_t> file);
};

} // namespace eng
