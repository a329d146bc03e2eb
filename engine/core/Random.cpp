#include "core/Random.h"

#include <random>

namespace eng {

namespace {

// Spreads one seed over the generator state (splitmix64), so that nearby
// seeds give unrelated sequences and no seed leaves the state all zero.
std::uint64_t splitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

} // namespace

Random& Random::instance()
{
    static Random random;
    return random;
}

Random::Random() { seedFromSystem(); }

void Random::seed(std::uint64_t seed)
{
    state_[0] = splitMix64(seed);
    state_[1] = splitMix64(seed);
}

void Random::seedFromSystem()
{
    std::random_device device;
    seed((std::uint64_t(device()) << 32) ^ device());
}

bool Random::setState(const State& state)
{
    if (state[0] == 0 && state[1] == 0) return false;
    state_[0] = state[0];
    state_[1] = state[1];
    return true;
}

// xorshift128+; the high half of the sum is the better-mixed one.
std::uint32_t Random::next32()
{
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return std::uint32_t((state_[1] + s0) >> 32);
}

} // namespace eng
