// The XML form of property lists: <plist> holding one value of <dict>,
// <array>, <string>, <integer>, <real>, <true/>, <false/>, <date> or <data>
// (the last two are kept as their text).
#pragma once

#include "data/PlistValue.h"

#include <string>
#include <string_view>

namespace eng::plistxml {

// Null on any fault: not XML, truncated, another root element, an empty
// <plist>, a <dict> key without a value (or a value without a key), an
// unknown element, a number that is not one or does not fit (integers are
// 64-bit, reals finite doubles), or nesting deeper than kMaxDepth.
constexpr int kMaxDepth = 256;
[[nodiscard]] PlistValue parse(std::string_view xml);

// A whole document. Null values inside containers are left out (a property
// list cannot hold them); a null root gives an empty <plist/>. Characters XML
// cannot carry (control characters other than tab, line feed and carriage
// return) are dropped.
[[nodiscard]] std::string write(const PlistValue& value);

} // namespace eng::plistxml
