/*
 * Checks the engine's number formatting and parsing. The formatting test holds formatReal against
 * std::to_chars, first on hand-picked edge values and then on seeded random ones, so the expected
 * text comes from the standard library. The parsing test pairs accepted texts with their exact
 * doubles, then runs through texts that must be refused.
 */
#include "data/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// to_chars writes no terminating null, so the string ends at result.ptr. The shortest form of a
// double fits easily in 64 characters.
template <typename Real> std::string libraryText(Real value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Bits must be as wide as Real, since sizeof value bytes are copied out of it.
template <typename Real, typename Bits> Real fromBits(Bits bits)
{
    Real value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// formatReal must write exactly what std::to_chars writes (the event log
// of the browser build is compared with the desktop's byte for byte).
TEST(FormatReal, WritesWhatToCharsWrites)
{
    // to_chars takes the shorter of fixed and scientific notation, and fixed on a tie: 0.001 stays
    // 0.001, while 1e-4 becomes 1e-04. The powers of ten probe that switch.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.1,
                              1.0 / 3.0,
                              1.0 / 60.0,
                              2.5,
                              100.0,
                              1e15,
                              1e16,
                              1e17,
                              123456789012345678.0,
                              1e21,
                              1e22,
                              1e-5,
                              1e-4,
                              0.001,
                              5e-324,
                              2.2250738585072014e-308,
                              1.7976931348623157e308,
                              9007199254740993.0,
                              0.30000000000000004,
                              144.5,
                              1234.5e10};
    for (const double value : doubles)
        EXPECT_EQ(eng::formatReal(value), libraryText(value)) << value;
    // Floats need their own shortest digits: 0.1f gives 0.1, but widened to double first it would
    // give 0.10000000149011612.
    const float floats[] = {0.0f, 1.0f, 0.1f, 1.0f / 3.0f, 16.6667f, 1e7f, 1e8f, 1e-6f, 3.4028235e38f, 1e-45f};
    for (const float value : floats)
        EXPECT_EQ(eng::formatReal(value), libraryText(value)) << value;

    // Every kind of bit pattern, and the small fractions game coordinates are.
    std::mt19937_64 random(2012);
    for (int i = 0; i < 20000; ++i) {
        const auto d = fromBits<double>(std::uint64_t(random()));
        if (std::isfinite(d)) {
            ASSERT_EQ(eng::formatReal(d), libraryText(d)) << d;
        }
        const auto f = fromBits<float>(std::uint32_t(random()));
        if (std::isfinite(f)) {
            ASSERT_EQ(eng::formatReal(f), libraryText(f)) << f;
        }
        // Steps of 1/64 from -1000 to 2124.984375, all exact in binary; most of the sixtieths
        // below are not.
        const double coordinate = double(random() % 200000) / 64.0 - 1000.0;
        ASSERT_EQ(eng::formatReal(coordinate), libraryText(coordinate));
        const float small = float(random() % 100000) / 60.0f;
        ASSERT_EQ(eng::formatReal(small), libraryText(small));
    }
}

TEST(ParseReal, TakesDecimalTextOnly)
{
    const struct {
        const char* text;
        double value;
    } good[] = {{"1.5", 1.5},  {" +2 ", 2},    {"-0.25", -0.25}, {".5", 0.5}, {"5.", 5},
                {"1e3", 1000}, {"1E-2", 0.01}, {"2.5e+1", 25},   {"0.1", 0.1}};
    for (const auto& c : good) {
        double value = -99;
        EXPECT_TRUE(eng::parseReal(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    const char* bad[] = {"",    " ",   ".",     "-",   "+-1",   "1e",    "1e+", "0x10",
                         "inf", "nan", "1.2.3", "1,5", "1e400", "12abc", "e5"};
    for (const char* text : bad) {
        // A refused text must leave this marker in place, even 12abc, which starts with a valid
        // number.
        double value = -99;
        EXPECT_FALSE(eng::parseReal(text, value)) << text;
        EXPECT_EQ(value, -99) << text;
    }
}

} // namespace
