// A value read from a property list, in its XML form or its JSON form
// (data/PlistJson.h): null, string, integer, real, boolean, array or
// dictionary (keys kept in file order).
//
// Reading never fails loudly: a missing or malformed file, or a missing key,
// gives a null value (data/PlistXml.h lists what counts as malformed), and
// the as...() conversions give 0, false or "" for values of the wrong kind:
//   asString  strings (and <date>/<data> text) only;
//   asInt     integers; reals truncated towards zero, saturating; true 1;
//             numeric strings ("12", "0.1" -> 0), which is how data files
//             store numbers as text;
//   asDouble  integers, reals, true 1, numeric strings ("0.1" -> 0.1);
//   asBool    booleans; nonzero numbers; the strings "true"/"yes" (any case)
//             and nonzero numeric strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class PlistValue {
  public:
    enum class Type { Null, String, Integer, Real, Boolean, Array, Dictionary };

    PlistValue() = default;
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(std::int64_t i);
    static PlistValue makeReal(double d);
    static PlistValue makeBoolean(bool b);
    static PlistValue makeArray(std::vector<PlistValue> items = {});
    static PlistValue makeDictionary(std::vector<std::pair<std::string, PlistValue>> entries = {});

    // Null result on any failure. Text that opens with '{' or '[' is read as
    // JSON, anything else as XML (where the build has the XML reader; the
    // browser build reads JSON only).
    static PlistValue readFile(const std::string& fullPath);
    static PlistValue parse(std::string_view text);

    [[nodiscard]] Type type() const { return type_; }
    [[nodiscard]] bool isNull() const { return type_ == Type::Null; }
    [[nodiscard]] bool isDictionary() const { return type_ == Type::Dictionary; }
    [[nodiscard]] bool isArray() const { return type_ == Type::Array; }

    [[nodiscard]] std::string asString() const;
    [[nodiscard]] std::int64_t asInt() const;
    [[nodiscard]] double asDouble() const;
    [[nodiscard]] float asFloat() const { return float(asDouble()); }
    [[nodiscard]] bool asBool() const;

    // Dictionary lookup; a shared null value when missing or not a dictionary.
    [[nodiscard]] const PlistValue& operator[](std::string_view key) const;
    [[nodiscard]] bool contains(std::string_view key) const;
    // Array element; null when out of range.
    [[nodiscard]] const PlistValue& at(std::size_t i) const;
    // Elements of an array or entries of a dictionary; 0 otherwise.
    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] const std::vector<PlistValue>& items() const { return items_; }
    [[nodiscard]] const std::vector<std::pair<std::string, PlistValue>>& entries() const { return entries_; }

    // Dictionary: replace or append; a null value becomes an empty dictionary
    // first, any other kind ignores the call.
    void set(std::string key, PlistValue value);
    // Array: append; a null value becomes an empty array first.
    void push(PlistValue value);

    // XML property list text of this value.
    [[nodiscard]] std::string toXml() const;
    // The JSON form (data/PlistJson.h).
    [[nodiscard]] std::string toJson() const;
    // The form this build's parse() reads back: XML, or JSON in the browser.
    [[nodiscard]] std::string toReadableText() const;

  private:
    Type type_ = Type::Null;
    std::string string_;
    std::int64_t integer_ = 0;
    double real_ = 0;
    bool boolean_ = false;
    std::vector<PlistValue> items_;
    std::vector<std::pair<std::string, PlistValue>> entries_;
};

} // namespace eng
