/*
 * Derives repeatable pseudo-random values from integers, text and grid positions. Value noise
 * hashes the four corners around a point and blends them, and fractal() stacks it at doubling
 * frequencies. Rng instead carries state, so its results depend on call order.
 */
#include "Noise.h"

#include <cmath>

namespace noise {

std::uint32_t hash(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

std::uint32_t hash(std::string_view text)
{
    std::uint32_t h = 2166136261u;
    for (const char c : text)
        h = (h ^ std::uint8_t(c)) * 16777619u;
    return hash(h);
}

namespace {

float lattice(int x, int y, std::uint32_t seed)
{
    // Keeps 16 bits of the hash, giving 0 to 1 with both ends possible.
    return float(hash(std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^ seed) & 0xffffu) / 65535.0f;
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

} // namespace

float value(float x, float y, std::uint32_t seed)
{
    // floor() keeps negative positions continuous: -0.25 is in cell -1 at 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fractal(float x, float y, std::uint32_t seed, int octaves)
{
    float sum = 0, amplitude = 1, total = 0, scale = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += value(x * scale, y * scale, seed + std::uint32_t(i) * 977u) * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        scale *= 2.0f;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the range; octaves must be at
    // least 1.
    return sum / total;
}

float bayer(int x, int y)
{
    static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (float(kMatrix[y & 3][x & 3]) + 0.5f) / 16.0f;
}

} // namespace noise

std::uint32_t Rng::next()
{
    // A state of 0 would stay 0, hence the constructor's substitute.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// 24 bits fit a float exactly, so the result can't round up to 1.
float Rng::unit() { return float(next() >> 8) / 16777216.0f; }

int Rng::range(int lo, int hi) { return hi <= lo ? lo : lo + int(next() % std::uint32_t(hi - lo + 1)); }
