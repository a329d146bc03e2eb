/*
 * Compares the engine's own sin, cos, atan, atan2, hypot and pow with the standard library, mostly
 * by distance in units of the last place (ulps). A shared list of angles feeds the sine, cosine
 * and symmetry tests, while the others sweep ranges or walk tables. Where a result must be exact,
 * as for symmetries, small powers and special values, the tests use equality, with a separate look
 * at the sign bit where zeros matter.
 */
#include "core/DetMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// How many representable values lie between a and b (same sign assumed by
// the callers, or both within a few ulps of zero).
template <typename T> double ulpsApart(T a, T b, T reference)
{
    // One ulp is the gap from |reference| up to the next representable value, about 2.2e-16 for
    // the double 1.0. A reference of 0 gives the smallest subnormal, so the division stays
    // defined: equal zeros are 0 apart, and any real difference counts in full. The reference must
    // be finite, since an infinite one makes the gap NaN.
    const T ulp = std::nextafter(std::fabs(reference), std::numeric_limits<T>::infinity()) - std::fabs(reference);
    return double(std::fabs(a - b) / ulp);
}

// Angles the game meets (degrees turned to radians, headings, sums of turns)
// and the awkward ones: near multiples of pi/2, large, tiny, negative.
std::vector<double> sampleAngles()
{
    std::vector<double> angles;
    // Three turns each way. Seven does not divide 90, so the angles fall at many different places
    // within a quadrant.
    for (int degrees = -1080; degrees <= 1080; degrees += 7)
        angles.push_back(degrees * kPi / 180);
    for (int i = 1; i <= 400; ++i)
        angles.push_back(i * 0.0123456789 - 2.5);
    for (int k = -40; k <= 40; ++k) {
        const double q = k * (kPi / 2);
        // Near a multiple of pi/2, taking the multiple away cancels the leading digits, so a poor
        // reduction shows up here as a large relative error. Both neighbouring doubles are
        // included to sit on either side of the boundary.
        angles.insert(angles.end(), {q, std::nextafter(q, 1e9), std::nextafter(q, -1e9), q + 1e-9});
    }
    // Large angles hold many turns, and each turn removed multiplies the rounding error of the pi
    // that was used. At 5e8 neighbouring doubles are about 6e-8 apart, so adding 0.5 still gives a
    // different angle.
    for (double big : {1e3, 12345.678, 1e5, 3.0e6, 1e8, 5e8})
        angles.insert(angles.end(), {big, -big, big + 0.5});
    // The square of 1e-300 underflows to 0, and the sine must still come back as the angle itself.
    for (double tiny : {1e-300, 1e-20, 1e-9, 1e-5})
        angles.insert(angles.end(), {tiny, -tiny});
    return angles;
}

TEST(DetMath, SinAndCosInDoubleAreWithinAnUlpOfTheLongDoubleValue)
{
    for (double x : sampleAngles()) {
        // Computed in long double and rounded once to double, so where long double is wider the
        // reference is itself very nearly exact.
        const double wantSin = double(std::sin((long double)x));
        const double wantCos = double(std::cos((long double)x));
        EXPECT_LE(ulpsApart(eng::sin(x), wantSin, wantSin), 1.0) << "sin " << x;
        EXPECT_LE(ulpsApart(eng::cos(x), wantCos, wantCos), 1.0) << "cos " << x;
    }
}

TEST(DetMath, FloatFormsAgreeWithTheStandardLibraryWithinAnUlp)
{
    for (double a : sampleAngles()) {
        // The float argument selects the float overloads. Angles as small as 1e-300 become 0 here,
        // which ulpsApart can handle.
        const float x = float(a);
        EXPECT_LE(ulpsApart(eng::sin(x), std::sin(x), std::sin(x)), 1.0) << "sin " << x;
        EXPECT_LE(ulpsApart(eng::cos(x), std::cos(x), std::cos(x)), 1.0) << "cos " << x;
    }
    // Rounding builds up in t over the sweep, but this does no harm because both libraries get the
    // same t.
    for (float t = -50.0f; t <= 50.0f; t += 0.173f) {
        EXPECT_LE(ulpsApart(eng::atan(t), std::atan(t), std::atan(t)), 1.0) << "atan " << t;
        for (float u : {-7.5f, -1.0f, -0.01f, 0.3f, 1.0f, 42.0f}) {
            const float want = std::atan2(t, u);
            EXPECT_LE(ulpsApart(eng::atan2(t, u), want, want), 1.0) << "atan2 " << t << ", " << u;
            const float length = std::hypot(t, u);
            EXPECT_LE(ulpsApart(eng::hypot(t, u), length, length), 1.0) << "hypot " << t << ", " << u;
        }
    }
}

TEST(DetMath, AtanInDoubleIsWithinAnUlpOverItsWholeRange)
{
    for (double x = -40; x <= 40; x += 0.0371) {
        // Steps of 0.0371 from -40 pass zero between about -0.0062 and 0.0309 without landing on
        // it, so 1/x stays finite. The scaled values reach from tiny arguments to about 4e7, where
        // the result is close to pi/2.
        for (double s : {x, x * 1e-6, x * 1e6, 1 / x}) {
            const double want = double(std::atan((long double)s));
            EXPECT_LE(ulpsApart(eng::atan(s), want, want), 1.0) << s;
        }
    }
}

TEST(DetMath, PowMatchesTheStandardLibraryForTheEasingRatesAndIsExactOnSmallPowers)
{
    for (float rate : {0.5f, 1.0f / 1.5f, 1.5f, 2.0f, 3.0f, 0.25f, 7.3f}) {
        // 1/64 is exact in binary, so t takes 65 exact values and really reaches 1.0.
        for (float t = 0.0f; t <= 1.0f; t += 1.0f / 64) {
            const float want = std::pow(t, rate);
            EXPECT_LE(ulpsApart(eng::pow(t, rate), want, want), 1.0) << t << "^" << rate;
        }
    }
    struct Case {
        float base, exponent, want;
    };
    // These must match to the last bit. Negative bases need a whole exponent, whose parity sets
    // the sign: -2 cubed is -8, and -2 squared is 4. For 10 to the power -2, the result must be
    // the float nearest 0.01.
    for (const Case& c : std::vector<Case>{{2, 10, 1024},
                                           {3, 4, 81},
                                           {-2, 3, -8},
                                           {-2, 2, 4},
                                           {10, -2, 0.01f},
                                           {0.5f, -3, 8},
                                           {4, 0.5f, 2},
                                           {1, 1e30f, 1}}) {
        EXPECT_EQ(eng::pow(c.base, c.exponent), c.want) << c.base << "^" << c.exponent;
    }
}

TEST(DetMath, PowEdgeCasesFollowTheUsualRules)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float base, exponent;
    };
    // NaN does not always win: NaN to the power 0 and 1 to the power NaN are both 1. Odd powers
    // keep the sign of a negative zero, -2 to the power 0.5 is NaN, and the last two rows overflow
    // to infinity and underflow to 0.
    for (const Case& c : std::vector<Case>{{0, 2},
                                           {-0.0f, 3},
                                           {-0.0f, 2},
                                           {0, -1},
                                           {-0.0f, -3},
                                           {kNaN, 0},
                                           {kNaN, 2},
                                           {1, kNaN},
                                           {-1, kInf},
                                           {0.5f, kInf},
                                           {2, -kInf},
                                           {kInf, -2},
                                           {-kInf, 3},
                                           {-2, 0.5f},
                                           {1e30f, 3},
                                           {1e-30f, 3}}) {
        const float got = eng::pow(c.base, c.exponent);
        const float want = std::pow(c.base, c.exponent);
        // NaN is unequal even to itself, so it needs its own branch.
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << c.base << "^" << c.exponent;
        } else {
            EXPECT_EQ(got, want) << c.base << "^" << c.exponent;
            // Equality takes 0 and -0 as the same, so the sign is compared on its own.
            EXPECT_EQ(std::signbit(got), std::signbit(want)) << c.base << "^" << c.exponent;
        }
    }
}

TEST(DetMath, SymmetriesHoldExactly)
{
    for (double x : sampleAngles()) {
        // Being within one ulp is not enough here: x and -x could err in different directions and
        // still pass the other tests.
        EXPECT_EQ(eng::sin(-x), -eng::sin(x)) << x;
        EXPECT_EQ(eng::cos(-x), eng::cos(x)) << x;
        EXPECT_EQ(eng::atan(-x), -eng::atan(x)) << x;
        EXPECT_EQ(eng::atan2(-x, 3.0), -eng::atan2(x, 3.0)) << x;
    }
}

TEST(DetMath, SpecialAnglesAndValues)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(eng::sin(0.0), 0.0);
    EXPECT_TRUE(std::signbit(eng::sin(-0.0)));
    EXPECT_EQ(eng::cos(0.0), 1.0);
    EXPECT_EQ(eng::sin(kPi / 2), 1.0);
    EXPECT_EQ(eng::sin(-kPi / 2), -1.0);
    // Exact although kPi is not quite pi: cosine is flat there, and being off by 1.2e-16 changes
    // it by less than 1e-32.
    EXPECT_EQ(eng::cos(kPi), -1.0);
    EXPECT_EQ(eng::sin(float(kPi / 2)), 1.0f);
    // The double nearest pi/2 is short of it by 6.1e-17, which is its cosine.
    EXPECT_NEAR(eng::cos(kPi / 2), 6.123233995736766e-17, 1e-32);
    // kPi falls short of pi by about 1.2e-16, and the sine of so small a gap is the gap itself.
    // Reducing with a pi of just double precision would give 0.
    EXPECT_NEAR(eng::sin(kPi), 1.2246467991473532e-16, 1e-31);
    EXPECT_EQ(eng::atan(0.0), 0.0);
    EXPECT_TRUE(std::signbit(eng::atan(-0.0)));
    EXPECT_EQ(eng::atan(1.0), kPi / 4);
    EXPECT_EQ(eng::atan(kInf), kPi / 2);
    EXPECT_EQ(eng::atan(-kInf), -kPi / 2);
    for (double bad : {kInf, -kInf, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(eng::sin(bad))) << bad;
        EXPECT_TRUE(std::isnan(eng::cos(bad))) << bad;
    }
    EXPECT_TRUE(std::isnan(eng::atan(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(eng::hypot(3.0f, -4.0f), 5.0f);
    EXPECT_EQ(eng::hypot(0.0f, 0.0f), 0.0f);
    // An infinite side makes the length infinite even when the other side is NaN, so infinity has
    // to be tested for first.
    EXPECT_EQ(eng::hypot(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()),
              std::numeric_limits<float>::infinity());
    EXPECT_EQ(eng::hypot(3e30f, 4e30f), 5e30f); // no overflow in the squares
}

TEST(DetMath, Atan2QuadrantsZerosAndInfinitiesMatchTheStandardLibrary)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Each value is paired with each as y and as x, 100 pairs in all. They include quotients too
    // large or too small for a double, such as -1e300 over 1e-300, and zeros whose sign picks the
    // result: 0 over -0 gives pi.
    const std::vector<double> values{0.0, -0.0, 1.0, -1.0, 2.5, -2.5, 1e-300, -1e300, kInf, -kInf};
    for (double y : values) {
        for (double x : values) {
            const double want = std::atan2(y, x);
            const double got = eng::atan2(y, x);
            EXPECT_LE(ulpsApart(got, want, want), 1.0) << "atan2(" << y << ", " << x << ")";
            EXPECT_EQ(std::signbit(got), std::signbit(want)) << "atan2(" << y << ", " << x << ")";
        }
    }
    EXPECT_TRUE(std::isnan(eng::atan2(std::numeric_limits<double>::quiet_NaN(), 1.0)));
    EXPECT_TRUE(std::isnan(eng::atan2(1.0, std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
