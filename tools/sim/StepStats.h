// Figures about the logic steps of a run, for the summary line: the longest
// step, the 99th percentile of step times (nearest rank) and the most
// objects in play after any step. Drawing is not counted.
#pragma once

#include <cstddef>
#include <vector>

class JsonLine;

class StepStats {
  public:
    void record(double microseconds, std::size_t objectsInPlay);
    // Adds "step_max_us", "step_p99_us" (to 0.1 us) and "objects_peak".
    void addTo(JsonLine& line) const;

    [[nodiscard]] double maxMicroseconds() const { return max_; }
    [[nodiscard]] double percentile99() const;
    [[nodiscard]] std::size_t objectsPeak() const { return objectsPeak_; }

  private:
    std::vector<double> steps_;
    double max_ = 0;
    std::size_t objectsPeak_ = 0;
};
