#include "StepStats.h"

#include "JsonLine.h"

#include <algorithm>
#include <cmath>

namespace {

double tenths(double v) { return std::round(v * 10) / 10; }

} // namespace

void StepStats::Times::add(double microseconds)
{
    // Rounding keeps the order of the times, so the rank found among the
    // counts is the rounded time of the rank among the times.
    const double rounded = microseconds > 0 ? std::round(microseconds * 10) : 0;
    const auto bin = rounded < 1e18 ? std::uint64_t(rounded) : std::uint64_t(1e18);
    if (bin < kTableTenths) {
        if (table.empty()) table.resize(kTableTenths);
        ++table[bin];
    } else {
        ++beyond[bin];
    }
    ++count;
    max = std::max(max, microseconds);
}

double StepStats::Times::percentile99() const
{
    if (count == 0) return 0;
    // Nearest rank: the smallest time that at least 99 % of the steps do not exceed.
    const auto rank = std::uint64_t(std::ceil(0.99 * double(count)));
    std::uint64_t seen = 0;
    for (std::size_t bin = 0; bin < table.size(); ++bin) {
        seen += table[bin];
        if (seen >= rank) return double(bin) / 10;
    }
    for (const auto& [bin, n] : beyond) {
        seen += n;
        if (seen >= rank) return double(bin) / 10;
    }
    return max;
}

void StepStats::record(double microseconds, std::size_t objectsInPlay)
{
    cpu_.add(microseconds);
    objectsPeak_ = std::max(objectsPeak_, objectsInPlay);
}

void StepStats::addTo(JsonLine& line) const
{
    line.add("step_max_us", tenths(cpu_.max))
        .add("step_p99_us", tenths(cpu_.percentile99()))
        .add("objects_peak", static_cast<long long>(objectsPeak_))
        .add("step_wall_max_us", tenths(wall_.max))
        .add("step_wall_p99_us", tenths(wall_.percentile99()));
}
