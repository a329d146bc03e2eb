/*
 * Holds a property list as a tree of typed values and converts it from and to text. readFile loads
 * the bytes and parse picks the reader from how the text begins. Each maker sets the type tag and
 * the one member that goes with it, and the accessors go by that tag. Reading is lenient: a failed
 * load, an absent key or an index past the end gives a null value, and a scalar that cannot be
 * converted gives zero, false or an empty string, so lookups can be chained without checks.
 */
#include "data/PlistValue.h"

#include "data/NumberText.h"
#include "data/PlistJson.h"
#include "data/PlistXml.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

namespace {

// One shared null that lives as long as the program, so the lookups can return a reference even
// when nothing is found.
const PlistValue& nullValue()
{
    static const PlistValue value;
    return value;
}

// Text that reads as a yes: "true"/"yes" in any case, or a nonzero number.
bool textIsTrue(const std::string& text)
{
    std::string lower;
    for (const char c : text) {
        // Drops white space and lowers ASCII letters without regard to the locale: " YES " becomes
        // "yes".
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (lower == "true" || lower == "yes") return true;
    double number = 0;
    // "0.0" parses but is zero, and "on" does not parse, so both are false.
    return parseReal(lower, number) && number != 0;
}

} // namespace

PlistValue PlistValue::makeString(std::string s)
{
    PlistValue v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}

PlistValue PlistValue::makeInteger(std::int64_t i)
{
    PlistValue v;
    v.type_ = Type::Integer;
    v.integer_ = i;
    return v;
}

PlistValue PlistValue::makeReal(double d)
{
    PlistValue v;
    v.type_ = Type::Real;
    v.real_ = d;
    return v;
}

PlistValue PlistValue::makeBoolean(bool b)
{
    PlistValue v;
    v.type_ = Type::Boolean;
    v.boolean_ = b;
    return v;
}

PlistValue PlistValue::makeArray(std::vector<PlistValue> items)
{
    PlistValue v;
    v.type_ = Type::Array;
    v.items_ = std::move(items);
    return v;
}

// Repeated keys are kept as given; lookups then find the first one.
PlistValue PlistValue::makeDictionary(std::vector<std::pair<std::string, PlistValue>> entries)
{
    PlistValue v;
    v.type_ = Type::Dictionary;
    v.entries_ = std::move(entries);
    return v;
}

PlistValue PlistValue::readFile(const std::string& fullPath)
{
    std::error_code error;
    // Turns away folders as well as missing files; the error_code form reports trouble without
    // throwing.
    if (fullPath.empty() || !std::filesystem::is_regular_file(fullPath, error)) return {};
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return {};
    return parse(text);
}

// The browser build has no XML reader: its data files are converted to JSON
// when it is built, and its store is written as JSON.
PlistValue PlistValue::parse(std::string_view text)
{
    // Tested first in every build, so JSON is readable even where the XML reader is present.
    if (plistjson::looksLikeJson(text)) return plistjson::parse(text);
#ifdef ENG_PLIST_XML_READER
    return plistxml::parse(text);
#else
    return {};
#endif
}

// Unlike the numeric accessors this converts nothing: an integer 5 gives an empty string.
std::string PlistValue::asString() const { return type_ == Type::String ? string_ : std::string(); }

std::int64_t PlistValue::asInt() const
{
    switch (type_) {
    case Type::Integer:
        return integer_;
    case Type::Real:
        return saturatingInteger(real_);
    case Type::Boolean:
        return boolean_ ? 1 : 0;
    case Type::String: {
        std::int64_t whole = 0;
        // Whole numbers are tried first because a double is exact only up to 2^53:
        // "9007199254740993" keeps its last digit. "2.9" falls through to the real and gives 2,
        // and a whole number too large for 64 bits saturates there.
        if (parseInteger(string_, whole)) return whole;
        double real = 0;
        return parseReal(string_, real) ? saturatingInteger(real) : 0;
    }
    default:
        return 0;
    }
}

double PlistValue::asDouble() const
{
    switch (type_) {
    case Type::Integer:
        return double(integer_);
    case Type::Real:
        return real_;
    case Type::Boolean:
        return boolean_ ? 1.0 : 0.0;
    case Type::String: {
        double real = 0;
        return parseReal(string_, real) ? real : 0.0;
    }
    default:
        return 0.0;
    }
}

bool PlistValue::asBool() const
{
    switch (type_) {
    case Type::Boolean:
        return boolean_;
    case Type::Integer:
        return integer_ != 0;
    // NaN compares unequal to zero, so it counts as true.
    case Type::Real:
        return real_ != 0;
    case Type::String:
        return textIsTrue(string_);
    default:
        return false;
    }
}

// Scans in order and returns the first match. The reference points into this value, so do not hold
// it across a set, which may move the entries.
const PlistValue& PlistValue::operator[](std::string_view key) const
{
    for (const auto& [name, value] : entries_) {
        if (name == key) return value;
    }
    return nullValue();
}

// True even when the stored value is null, which operator[] alone cannot tell from an absent key.
bool PlistValue::contains(std::string_view key) const
{
    for (const auto& entry : entries_) {
        if (entry.first == key) return true;
    }
    return false;
}

const PlistValue& PlistValue::at(std::size_t i) const { return i < items_.size() ? items_[i] : nullValue(); }

std::size_t PlistValue::size() const
{
    if (type_ == Type::Array) return items_.size();
    if (type_ == Type::Dictionary) return entries_.size();
    return 0;
}

// A null value becomes a dictionary on its first set; other types ignore the call. An existing key
// keeps its place and takes the new value. Each call scans the entries, so makeDictionary is
// cheaper for building a large one.
void PlistValue::set(std::string key, PlistValue value)
{
    if (type_ == Type::Null) type_ = Type::Dictionary;
    if (type_ != Type::Dictionary) return;
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

// A null value becomes an array on its first push; a dictionary or scalar is left unchanged.
void PlistValue::push(PlistValue value)
{
    if (type_ == Type::Null) type_ = Type::Array;
    if (type_ == Type::Array) items_.push_back(std::move(value));
}

std::string PlistValue::toXml() const { return plistxml::write(*this); }

std::string PlistValue::toJson() const { return plistjson::write(*this); }

// Chooses the form that parse can read back in the same build.
std::string PlistValue::toReadableText() const
{
#ifdef ENG_PLIST_XML_READER
    return toXml();
#else
    return toJson();
#endif
}

} // namespace eng
