// The process's 32-bit random source. Seeded from the operating system unless
// a test or tool fixes the seed, so a run can be replayed exactly.
#pragma once

#include <array>
#include <cstdint>

namespace eng {

class Random {
  public:
    static Random& instance();
    void seed(std::uint64_t seed);
    void seedFromSystem();
    std::uint32_t next32();

    // The generator's whole state: setting a state read earlier repeats the
    // numbers that followed it. An all-zero state (which would only ever
    // give zeros) is refused and leaves the state as it was.
    using State = std::array<std::uint64_t, 2>;
    [[nodiscard]] State state() const { return {state_[0], state_[1]}; }
    bool setState(const State& state);

  private:
    Random();
    std::uint64_t state_[2] = {};
};

// The game's spelling of the random source.
inline std::uint32_t arc4random() { return Random::instance().next32(); }

} // namespace eng
