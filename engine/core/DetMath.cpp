#include "core/DetMath.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace eng {

namespace {

// pi/2 in five pieces: the first four carry 24 bits each, so k times any of
// them is exact for |k| < 2^29, and each subtraction in the reduction below
// loses nothing while the remainder is small.
constexpr double kHalfPi1 = 0x1.921fb4p+0;
constexpr double kHalfPi2 = 0x1.4442dp-24;
constexpr double kHalfPi3 = 0x1.846988p-48;
constexpr double kHalfPi4 = 0x1.8cc516p-72;
constexpr double kHalfPi5 = 0x1.01b839a25204ap-96;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// pi/2 and pi as a rounded double plus what the rounding left out.
constexpr double kHalfPiHi = 0x1.921fb54442d18p+0;
constexpr double kHalfPiLo = 0x1.1a62633145c07p-54;
constexpr double kPiHi = 2 * kHalfPiHi;
constexpr double kPiLo = 2 * kHalfPiLo;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;

// ln 2 with a 32-bit head (k * head is exact for every k exp() meets).
constexpr double kLn2Hi = 0x1.62e42feep-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;

// atan(k/8) for k = 0..8, head and tail.
constexpr std::array<double, 9> kAtanEighthHi = {
    0.0,
    0x1.fd5ba9aac2f6ep-4,
    0x1.f5b75f92c80ddp-3,
    0x1.6f61941e4def1p-2,
    0x1.dac670561bb4fp-2,
    0x1.1e00babdefeb4p-1,
    0x1.4978fa3269ee1p-1,
    0x1.700a7c5784634p-1,
    0x1.921fb54442d18p-1,
};
constexpr std::array<double, 9> kAtanEighthLo = {
    0.0,
    -0x1.cd37686760c17p-59,
    0x1.8ab6e3cf7afbdp-57,
    -0x1.c63aae6f6e918p-56,
    0x1.a2b7f222f65e2p-56,
    -0x1.928df287a668fp-58,
    0x1.2419a87f2a458p-56,
    -0x1.8c34d25aadef6p-56,
    0x1.1a62633145c07p-55,
};

// Taylor coefficients, each a correctly rounded quotient worked out by the
// compiler: (-1)^n / (2n+1)! for sine, (-1)^n / (2n)! for cosine, 1/n! for
// exp, (-1)^n / (2n+1) for atan, 1/(2n+1) for atanh.
constexpr double factorial(int n) { return n <= 1 ? 1.0 : n * factorial(n - 1); }

template <std::size_t N> constexpr std::array<double, N> alternatingInverseFactorials(int first)
{
    std::array<double, N> c{};
    for (std::size_t i = 0; i < N; ++i) {
        const int n = first + 2 * int(i);
        c[i] = ((n / 2) % 2 == 0 ? 1.0 : -1.0) / factorial(n);
    }
    return c;
}

constexpr auto kSin = alternatingInverseFactorials<8>(3); // -1/3! ... +1/17!, beyond: < 1e-19 on [0, pi/4]
constexpr auto kCos = alternatingInverseFactorials<8>(4); // 1/4! ... -1/18!

// Horner's rule; written out so the order of operations is fixed.
template <std::size_t N> double horner(const std::array<double, N>& c, double z)
{
    double p = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;)
        p = c[i] + z * p;
    return p;
}

// sin and cos on |r| <= pi/4 (a little beyond does no harm).
double sinNear(double r)
{
    if (std::fabs(r) < 0x1p-27) return r; // sin r = r to the last bit, and -0 stays -0
    const double z = r * r;
    return r + (r * z) * horner(kSin, z);
}

double cosNear(double r)
{
    const double z = r * r;
    return (1.0 - 0.5 * z) + (z * z) * horner(kCos, z);
}

struct QuarterTurns {
    double remainder; // |remainder| <= about pi/4
    int quadrant;     // 0..3
};

QuarterTurns reduce(double x)
{
    if (std::fabs(x) <= kQuarterPi) return {x, 0};
    const double k = std::round(x * kTwoOverPi);
    double r = x - k * kHalfPi1;
    r -= k * kHalfPi2;
    r -= k * kHalfPi3;
    r -= k * kHalfPi4;
    r -= k * kHalfPi5;
    int q = int(std::fmod(k, 4.0));
    if (q < 0) q += 4;
    return {r, q};
}

// atan on [0, 1]: the nearest eighth c, then atan(x) = atan(c) + atan(t)
// with t = (x - c) / (1 + x c), |t| <= 1/16.
double atanUnit(double x)
{
    static constexpr std::array<double, 8> kOdd = [] {
        std::array<double, 8> c{};
        for (std::size_t i = 0; i < c.size(); ++i)
            c[i] = (i % 2 == 0 ? -1.0 : 1.0) / double(2 * i + 3);
        return c;
    }(); // -1/3, 1/5, ... 1/17
    const int k = int(std::round(x * 8));
    const double c = k / 8.0;
    const double t = (x - c) / (1.0 + x * c);
    const double series = t + (t * (t * t)) * horner(kOdd, t * t);
    return kAtanEighthHi[std::size_t(k)] + (kAtanEighthLo[std::size_t(k)] + series);
}

// Natural logarithm of a finite x > 0: x = m 2^e with m in [sqrt 1/2, sqrt 2),
// ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172.
double logPositive(double x)
{
    static constexpr std::array<double, 12> kAtanh = [] {
        std::array<double, 12> c{};
        for (std::size_t i = 0; i < c.size(); ++i)
            c[i] = 1.0 / double(2 * i + 3);
        return c;
    }(); // 1/3 ... 1/25
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0x1.6a09e667f3bcdp-1) {
        m *= 2;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    const double lnM = 2.0 * s + (2.0 * s * z) * horner(kAtanh, z);
    return (e * kLn2Hi + lnM) + e * kLn2Lo;
}

// e^z: z = k ln 2 + r, |r| <= ln 2 / 2, e^r by its series to r^14.
double exponential(double z)
{
    static constexpr std::array<double, 15> kExp = [] {
        std::array<double, 15> c{};
        for (std::size_t i = 0; i < c.size(); ++i)
            c[i] = 1.0 / factorial(int(i));
        return c;
    }();
    if (z > 710.0) return HUGE_VAL;
    if (z < -746.0) return 0.0;
    const double k = std::round(z * kInvLn2);
    const double r = (z - k * kLn2Hi) - k * kLn2Lo;
    return std::ldexp(horner(kExp, r), int(k));
}

bool isOddInteger(float y) { return std::fabs(std::fmod(y, 2.0f)) == 1.0f; }

} // namespace

double sin(double radians)
{
    if (!std::isfinite(radians)) return radians - radians;
    const auto [r, q] = reduce(radians);
    switch (q) {
    case 0:
        return sinNear(r);
    case 1:
        return cosNear(r);
    case 2:
        return -sinNear(r);
    default:
        return -cosNear(r);
    }
}

double cos(double radians)
{
    if (!std::isfinite(radians)) return radians - radians;
    const auto [r, q] = reduce(radians);
    switch (q) {
    case 0:
        return cosNear(r);
    case 1:
        return -sinNear(r);
    case 2:
        return -cosNear(r);
    default:
        return sinNear(r);
    }
}

double atan(double x)
{
    if (std::isnan(x)) return x;
    const double a = std::fabs(x);
    if (a < 0x1p-27) return x; // atan x = x (1 - x^2/3 ...), and keeps -0
    const double result = a <= 1.0 ? atanUnit(a) : (kHalfPiHi - atanUnit(1.0 / a)) + kHalfPiLo;
    return x < 0 ? -result : result;
}

double atan2(double y, double x)
{
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool negativeY = std::signbit(y);
    const auto withSignOfY = [negativeY](double v) { return negativeY ? -v : v; };
    if (y == 0) return std::signbit(x) ? withSignOfY(kPiHi) : y;
    if (x == 0) return withSignOfY(kHalfPiHi);
    if (std::isinf(x)) {
        if (std::isinf(y)) return withSignOfY(x > 0 ? kQuarterPi : 3 * kQuarterPi);
        return x > 0 ? withSignOfY(0.0) : withSignOfY(kPiHi);
    }
    if (std::isinf(y)) return withSignOfY(kHalfPiHi);
    const double a = atan(std::fabs(y) / std::fabs(x)); // overflow or underflow here gives pi/2 or ~0, as it should
    return withSignOfY(x > 0 ? a : (kPiHi - a) + kPiLo);
}

float sin(float radians) { return float(sin(double(radians))); }
float cos(float radians) { return float(cos(double(radians))); }
float atan(float x) { return float(atan(double(x))); }
float atan2(float y, float x) { return float(atan2(double(y), double(x))); }

float pow(float base, float exponent)
{
    if (exponent == 0 || base == 1) return 1.0f;
    if (std::isnan(base) || std::isnan(exponent)) return base + exponent;
    const double magnitude = std::fabs(double(base));
    if (std::isinf(exponent)) {
        if (magnitude == 1) return 1.0f;
        return (magnitude > 1) == (exponent > 0) ? HUGE_VALF : 0.0f;
    }
    const bool integral = exponent == std::floor(exponent);
    if (base < 0 && !integral) return std::numeric_limits<float>::quiet_NaN();
    const bool negative = std::signbit(base) && integral && isOddInteger(exponent);
    double result = 0;
    if (magnitude == 0)
        result = exponent > 0 ? 0.0 : HUGE_VAL;
    else if (std::isinf(magnitude))
        result = exponent > 0 ? HUGE_VAL : 0.0;
    else
        result = exponential(double(exponent) * logPositive(magnitude));
    return float(negative ? -result : result);
}

float hypot(float x, float y)
{
    if (std::isinf(x) || std::isinf(y)) return HUGE_VALF;
    const double dx = x;
    const double dy = y;
    return float(std::sqrt(dx * dx + dy * dy)); // float squares are exact in double
}

} // namespace eng
