/*
 * Converts between text and numbers with from_chars and to_chars, which ignore the locale, so the
 * decimal separator is a point everywhere. Both parsers trim the text, drop one leading plus and
 * demand that the rest is consumed; `out` is written only on success.
 */
#include "data/NumberText.h"

#include <charconv>
#include <cmath>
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
    if (text.empty()) return false;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan" as numbers, hence the extra test.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::string formatReal(double value)
{
    // The shortest form of a double needs at most 24 characters.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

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
