// Figures about the logic steps of a run, for the summary line: the longest
// step, the 99th percentile of step times (nearest rank) and the most
// objects in play after any step. Drawing is not counted. The step times
// are the thread's CPU time, which leaves out the time a loaded machine did
// not run the thread at all; the wall-clock times are kept beside them.
// Times are counted by tenth of a microsecond, the precision the summary
// shows, so the figures are exact and the memory stays flat however long
// the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class JsonLine;

class StepStats {
  public:
    // One step: its CPU time and the objects in play after it.
    void record(double microseconds, std::size_t objectsInPlay);
    // The same step's wall-clock time.
    void recordWall(double microseconds) { wall_.add(microseconds); }
    // Adds "step_max_us", "step_p99_us" (CPU, to 0.1 us), "objects_peak",
    // "step_wall_max_us" and "step_wall_p99_us".
    void addTo(JsonLine& line) const;

    [[nodiscard]] double maxMicroseconds() const { return cpu_.max; }
    // To the nearest 0.1 us.
    [[nodiscard]] double percentile99() const { return cpu_.percentile99(); }
    [[nodiscard]] double wallMaxMicroseconds() const { return wall_.max; }
    [[nodiscard]] double wallPercentile99() const { return wall_.percentile99(); }
    [[nodiscard]] std::size_t objectsPeak() const { return objectsPeak_; }

  private:
    // Counts of steps by time in tenths of a microsecond: a table up to
    // 2 ms, a map for the rare longer steps.
    struct Times {
        static constexpr std::size_t kTableTenths = 20000;
        std::vector<std::uint64_t> table;
        std::map<std::uint64_t, std::uint64_t> beyond;
        std::uint64_t count = 0;
        double max = 0;
        void add(double microseconds);
        [[nodiscard]] double percentile99() const;
    };

    Times cpu_;
    Times wall_;
    std::size_t objectsPeak_ = 0;
};
