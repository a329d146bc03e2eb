// One pixel: 8-bit red, green, blue and straight (not premultiplied) alpha.
#pragma once

#include <cstdint>

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    [[nodiscard]] bool transparent() const { return a == 0; }
    [[nodiscard]] Rgba withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline constexpr Rgba kClear{0, 0, 0, 0};
