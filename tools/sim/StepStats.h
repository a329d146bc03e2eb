// Figures about the logic steps of a run, for the summary line: the longest
// step, the 99th percentile of step times (nearest rank) and the most
// objects in play after any step. Drawing is not counted. Step times are
// counted by tenth of a microsecond, the precision the summary shows, so
// the figures are exact and the memory stays flat however long the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class JsonLine;

class StepStats {
  public:
    void record(double microseconds, std::size_t objectsInPlay);
    // Adds "step_max_us", "step_p99_us" (to 0.1 us) and "objects_peak".
    void addTo(JsonLine& line) const;

    [[nodiscard]] double maxMicroseconds() const { return max_; }
    // To the nearest 0.1 us.
    [[nodiscard]] double percentile99() const;
    [[nodiscard]] std::size_t objectsPeak() const { return objectsPeak_; }

  private:
    // Counts of steps by time in tenths of a microsecond: a table up to
    // 2 ms, a map for the rare longer steps.
    static constexpr std::size_t kTableTenths = 20000;
    std::vector<std::uint64_t> table_;
    std::map<std::uint64_t, std::uint64_t> beyond_;
    std::uint64_t count_ = 0;
    double max_ = 0;
    std::size_t objectsPeak_ = 0;
};
