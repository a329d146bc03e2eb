// The property-list reader on any bytes; whatever it accepts is written out
// and read back, and must come back the same.
#include "FuzzSupport.h"

#include "data/PlistValue.h"
#include "data/PlistXml.h"

#include <string>

namespace {

// The writer drops characters XML cannot carry.
std::string carried(const std::string& s)
{
    std::string out;
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
    }
    return out;
}

// What a value should read back as: its text as the writer can carry it.
// Two keys that differ only in dropped characters become one key, and the
// reader lets the later one win, as it does for any repeated key.
eng::PlistValue carried(const eng::PlistValue& value)
{
    using Type = eng::PlistValue::Type;
    switch (value.type()) {
    case Type::String:
        return eng::PlistValue::makeString(carried(value.asString()));
    case Type::Array: {
        eng::PlistValue out = eng::PlistValue::makeArray();
        for (const eng::PlistValue& item : value.items())
            out.push(carried(item));
        return out;
    }
    case Type::Dictionary: {
        eng::PlistValue out = eng::PlistValue::makeDictionary();
        for (const auto& [key, item] : value.entries())
            out.set(carried(key), carried(item));
        return out;
    }
    default:
        return value;
    }
}

bool same(const eng::PlistValue& a, const eng::PlistValue& b)
{
    using Type = eng::PlistValue::Type;
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Type::Null:
        return true;
    case Type::String:
        return a.asString() == b.asString();
    case Type::Integer:
        return a.asInt() == b.asInt();
    case Type::Real:
        return a.asDouble() == b.asDouble();
    case Type::Boolean:
        return a.asBool() == b.asBool();
    case Type::Array:
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!same(a.at(i), b.at(i))) return false;
        }
        return true;
    case Type::Dictionary:
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a.entries()[i].first != b.entries()[i].first || !same(a.entries()[i].second, b.entries()[i].second)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const eng::PlistValue value = eng::plistxml::parse(fuzz::asText(data, size));
    if (value.isNull()) return 0;
    const std::string xml = eng::plistxml::write(value);
    const eng::PlistValue again = eng::plistxml::parse(xml);
    const eng::PlistValue expected = carried(value);
    fuzz::require(same(again, expected));
    // Once carried, writing is stable: the same value gives the same text.
    fuzz::require(eng::plistxml::write(again) == eng::plistxml::write(expected));
    return 0;
}
