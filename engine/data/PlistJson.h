// The JSON form of property lists, for platforms without an XML reader:
// a dictionary is an object (keys in order), an array an array, a string a
// string, an integer a number without a fraction, a real a number with one
// (1.0, never 1), a boolean true or false. The build converts the game's
// XML property lists into this form for the browser.
#pragma once

#include "data/PlistValue.h"

#include <string>
#include <string_view>

namespace eng::plistjson {

// Null on any fault: not JSON, a JSON null anywhere, an integer beyond
// 64 bits, a non-finite real, or nesting deeper than kMaxDepth.
constexpr int kMaxDepth = 256;
[[nodiscard]] PlistValue parse(std::string_view json);

// One line of JSON. Null values inside containers are left out; a null root
// gives "null". Bytes that are not UTF-8 are replaced by U+FFFD.
[[nodiscard]] std::string write(const PlistValue& value);

// True when the text's first character that is not white space opens a JSON
// object or array, which an XML document never does.
[[nodiscard]] bool looksLikeJson(std::string_view text);

} // namespace eng::plistjson
