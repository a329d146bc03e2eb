// The process's 32-bit random source. Seeded from the operating system unless
// a test or tool fixes the seed, so a run can be replayed exactly.
#pragma once

#include <cstdint>

namespace eng {

class Random {
  public:
    static Random& instance();
    void seed(std::uint64_t seed);
    void seedFromSystem();
    std::uint32_t next32();

  private:
    Random();
    std::uint64_t state_[2] = {};
};

// The game's spelling of the random source.
inline std::uint32_t arc4random() { return Random::instance().next32(); }

} // namespace eng
