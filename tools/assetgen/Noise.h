// Deterministic randomness for painting and composing: a hash, a small
// generator and smooth value noise. Everything is seeded from names, so a
// picture or a track never changes between runs.
#pragma once

#include <cstdint>
#include <string_view>

namespace noise {

std::uint32_t hash(std::uint32_t x);
std::uint32_t hash(std::string_view text);
// Smooth noise in 0..1 with features about one unit apart.
float value(float x, float y, std::uint32_t seed);
// Sum of octaves of value noise, in 0..1.
float fractal(float x, float y, std::uint32_t seed, int octaves);
// 4 x 4 ordered-dither threshold in 0..1 for a pixel.
float bayer(int x, int y);

} // namespace noise

class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    std::uint32_t next();
    // Uniform in [0, 1).
    float unit();
    // Uniform integer in [lo, hi].
    int range(int lo, int hi);
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

  private:
    std::uint32_t state_;
};
