// Numbers written as text, the way property lists and stored settings hold
// them. Parsing takes the whole text (surrounding white space allowed) or
// nothing: "12" and " -3 " parse, "12abc", "" and out-of-range values do not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

[[nodiscard]] bool parseInteger(std::string_view text, std::int64_t& out);
// Finite values only: "inf", "nan" and overflowing exponents are rejected.
[[nodiscard]] bool parseReal(std::string_view text, double& out);
// The shortest text that parses back to exactly the same value, as
// std::to_chars writes it (also where the library lacks that overload).
[[nodiscard]] std::string formatReal(double value);
[[nodiscard]] std::string formatReal(float value);
// Truncates towards zero and saturates at the int64 limits; NaN gives 0.
[[nodiscard]] std::int64_t saturatingInteger(double value);

} // namespace eng
