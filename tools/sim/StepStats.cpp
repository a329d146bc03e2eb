#include "StepStats.h"

#include "JsonLine.h"

#include <algorithm>
#include <cmath>

namespace {

double tenths(double v) { return std::round(v * 10) / 10; }

} // namespace

void StepStats::record(double microseconds, std::size_t objectsInPlay)
{
    steps_.push_back(microseconds);
    max_ = std::max(max_, microseconds);
    objectsPeak_ = std::max(objectsPeak_, objectsInPlay);
}

double StepStats::percentile99() const
{
    if (steps_.empty()) return 0;
    std::vector<double> sorted = steps_;
    // Nearest rank: the smallest time that at least 99 % of the steps do not exceed.
    const auto rank = std::size_t(std::ceil(0.99 * double(sorted.size())));
    const auto at = sorted.begin() + std::ptrdiff_t(rank - 1);
    std::nth_element(sorted.begin(), at, sorted.end());
    return *at;
}

void StepStats::addTo(JsonLine& line) const
{
    line.add("step_max_us", tenths(max_))
        .add("step_p99_us", tenths(percentile99()))
        .add("objects_peak", static_cast<long long>(objectsPeak_));
}
