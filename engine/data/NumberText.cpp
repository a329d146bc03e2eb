#include "data/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace eng {

namespace {

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    // Blank text would otherwise reach substr with an out-of-range start, which throws.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// from_chars refuses a leading '+', which hand-written files do use.
std::string_view withoutPlus(std::string_view text)
{
    // "+5" becomes "5", while "+-5" and a lone "+" stay as they are and fail to parse.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

// The decimal form from_chars reads: an optional '-', digits with at most
// one '.' and at least one digit, then an optional exponent. (strtod would
// also take hexadecimal, "inf" and "nan".)
bool isDecimal(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

// The fewest significant digits that read back to the same value, written
// plain or with an exponent, whichever is shorter (plain on a tie).
template <typename Real> std::string shortest(Real value)
{
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string();
}

#else

template <typename Real> Real readBack(const char* text);
template <> double readBack<double>(const char* text) { return std::strtod(text, nullptr); }
template <> float readBack<float>(const char* text) { return std::strtof(text, nullptr); }

// What std::to_chars(first, last, value) writes, built from printf so that
// it works where the C++ library lacks floating-point to_chars (the
// browser's): the fewest significant digits that read back to the same
// value, written plain or with an exponent, whichever is shorter (plain on
// a tie).
template <typename Real> std::string shortest(Real value)
{
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    constexpr int kMaxDigits = std::numeric_limits<Real>::max_digits10;
    char text[64];
    int precision = 1;
    for (;; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value));
        if (precision == kMaxDigits || readBack<Real>(text) == value) break;
    }
    // text is "[-]d[.ddd]e(+|-)xx".
    const std::string_view all(text);
    const bool negative = all.front() == '-';
    const std::size_t e = all.find('e');
    std::string digits;
    for (const char c : all.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') digits += c;
    }
    const int exponent = std::atoi(text + e + 1);
    const int count = int(digits.size());

    std::string scientific = negative ? "-" : "";
    scientific += digits[0];
    if (count > 1) {
        scientific += '.';
        scientific.append(digits, 1);
    }
    scientific += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);

    // A whole number is written with all its digits, exactly (to_chars does
    // so too): it has as many digits as the shortest ones padded with zeros.
    std::string plain = negative ? "-" : "";
    if (exponent >= count - 1) {
        if (plain.size() + std::size_t(exponent) + 1 > scientific.size()) return scientific;
        std::snprintf(text, sizeof text, "%.0f", double(value));
        plain = text;
    } else if (exponent >= 0) {
        plain.append(digits, 0, std::size_t(exponent + 1));
        plain += '.';
        plain.append(digits, std::size_t(exponent + 1));
    } else {
        plain += "0.";
        plain.append(std::size_t(-exponent - 1), '0');
        plain += digits;
    }
    return plain.size() <= scientific.size() ? plain : scientific;
}

#endif

} // namespace

bool parseInteger(std::string_view text, std::int64_t& out)
{
    text = withoutPlus(trimmed(text));
    if (text.empty()) return false;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool parseReal(std::string_view text, double& out)
{
    text = withoutPlus(trimmed(text));
    if (!isDecimal(text)) return false;
    const std::string copy(text);
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(value) || (errno == ERANGE && value == 0)) return false;
    out = value;
    return true;
}

std::string formatReal(double value) { return shortest(value); }

std::string formatReal(float value) { return shortest(value); }

std::int64_t saturatingInteger(double value)
{
    using Limits = std::numeric_limits<std::int64_t>;
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or past it saturates.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    // Converting an out-of-range double to an integer is undefined, so both ends are caught before
    // the cast. -2^63 itself fits and passes through.
    if (value >= kTwoTo63) return Limits::max();
    if (value < -kTwoTo63) return Limits::min();
    return std::int64_t(value);
}

} // namespace eng
