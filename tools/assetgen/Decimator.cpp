#include "Decimator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kKaiserBeta = 9.0;
// With these taps per unit of factor the pass band reaches 0.42 of the final
// rate (9.3 kHz at 22050 Hz) and the stop band, 90 dB down, starts at 0.49.
constexpr int kTapsPerFactor = 96;
constexpr double kCutoff = 0.455; // of the final rate, the middle of the transition

// The modified Bessel function of order 0, by its series.
double besselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < 1e-12 * sum) break;
    }
    return sum;
}

std::vector<double> lowPass(int factor)
{
    const int half = kTapsPerFactor * factor / 2;
    const double cutoff = kCutoff / double(factor); // of the input rate
    std::vector<double> taps(std::size_t(2 * half + 1));
    double sum = 0.0;
    for (int i = -half; i <= half; ++i) {
        const double x = double(i);
        const double sinc = i == 0 ? 2.0 * cutoff : std::sin(2.0 * kPi * cutoff * x) / (kPi * x);
        const double r = x / double(half);
        const double window = besselI0(kKaiserBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / besselI0(kKaiserBeta);
        taps[std::size_t(i + half)] = sinc * window;
        sum += sinc * window;
    }
    for (double& t : taps)
        t /= sum; // unity gain at DC
    return taps;
}

} // namespace

std::vector<float> Decimator::decimate(const std::vector<float>& sound, int factor)
{
    if (factor <= 1) return sound;
    const std::vector<double> taps = lowPass(factor);
    const long half = long(taps.size() / 2);
    const long length = long(sound.size());
    std::vector<float> out;
    out.reserve(sound.size() / std::size_t(factor) + 1);
    for (long at = 0; at < length; at += factor) {
        double sum = 0.0;
        const long from = std::max(0L, at - half), to = std::min(length - 1, at + half);
        for (long i = from; i <= to; ++i)
            sum += taps[std::size_t(i - at + half)] * double(sound[std::size_t(i)]);
        out.push_back(float(sum));
    }
    return out;
}
