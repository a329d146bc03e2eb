#include "StepStats.h"

#include "JsonLine.h"

#include <algorithm>
#include <cmath>

namespace {

double tenths(double v) { return std::round(v * 10) / 10; }

} // namespace

void StepStats::record(double microseconds, std::size_t objectsInPlay)
{
    // Rounding keeps the order of the times, so the rank found among the
    // counts is the rounded time of the rank among the times.
    const double rounded = microseconds > 0 ? std::round(microseconds * 10) : 0;
    const auto bin = rounded < 1e18 ? std::uint64_t(rounded) : std::uint64_t(1e18);
    if (bin < kTableTenths) {
        if (table_.empty()) table_.resize(kTableTenths);
        ++table_[bin];
    } else {
        ++beyond_[bin];
    }
    ++count_;
    max_ = std::max(max_, microseconds);
    objectsPeak_ = std::max(objectsPeak_, objectsInPlay);
}

double StepStats::percentile99() const
{
    if (count_ == 0) return 0;
    // Nearest rank: the smallest time that at least 99 % of the steps do not exceed.
    const auto rank = std::uint64_t(std::ceil(0.99 * double(count_)));
    std::uint64_t seen = 0;
    for (std::size_t bin = 0; bin < table_.size(); ++bin) {
        seen += table_[bin];
        if (seen >= rank) return double(bin) / 10;
    }
    for (const auto& [bin, count] : beyond_) {
        seen += count;
        if (seen >= rank) return double(bin) / 10;
    }
    return max_;
}

void StepStats::addTo(JsonLine& line) const
{
    line.add("step_max_us", tenths(max_))
        .add("step_p99_us", tenths(percentile99()))
        .add("objects_peak", static_cast<long long>(objectsPeak_));
}
