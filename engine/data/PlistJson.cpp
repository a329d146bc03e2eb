#include "data/PlistJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace eng::plistjson {

namespace {

using Json = nlohmann::ordered_json;
using Read = std::optional<PlistValue>;

Read fromJson(const Json& json, int depth)
{
    if (depth > kMaxDepth) return std::nullopt;
    switch (json.type()) {
    case Json::value_t::object: {
        PlistValue dictionary = PlistValue::makeDictionary();
        for (const auto& [key, item] : json.items()) {
            Read value = fromJson(item, depth + 1);
            if (!value) return std::nullopt;
            dictionary.set(key, std::move(*value));
        }
        return dictionary;
    }
    case Json::value_t::array: {
        PlistValue array = PlistValue::makeArray();
        for (const Json& item : json) {
            Read value = fromJson(item, depth + 1);
            if (!value) return std::nullopt;
            array.push(std::move(*value));
        }
        return array;
    }
    case Json::value_t::string:
        return PlistValue::makeString(json.get<std::string>());
    case Json::value_t::boolean:
        return PlistValue::makeBoolean(json.get<bool>());
    case Json::value_t::number_integer:
        return PlistValue::makeInteger(json.get<std::int64_t>());
    case Json::value_t::number_unsigned: {
        const auto value = json.get<std::uint64_t>();
        if (value > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return PlistValue::makeInteger(std::int64_t(value));
    }
    case Json::value_t::number_float: {
        const double value = json.get<double>();
        if (!std::isfinite(value)) return std::nullopt;
        return PlistValue::makeReal(value);
    }
    default:
        return std::nullopt;
    }
}

Json toJson(const PlistValue& value)
{
    switch (value.type()) {
    case PlistValue::Type::String:
        return value.asString();
    case PlistValue::Type::Integer:
        return value.asInt();
    case PlistValue::Type::Real:
        return value.asDouble();
    case PlistValue::Type::Boolean:
        return value.asBool();
    case PlistValue::Type::Array: {
        Json array = Json::array();
        for (const PlistValue& item : value.items()) {
            if (!item.isNull()) array.push_back(toJson(item));
        }
        return array;
    }
    case PlistValue::Type::Dictionary: {
        Json object = Json::object();
        for (const auto& [key, item] : value.entries()) {
            if (!item.isNull()) object[key] = toJson(item);
        }
        return object;
    }
    case PlistValue::Type::Null:
        break;
    }
    return nullptr;
}

} // namespace

PlistValue parse(std::string_view json)
{
    // Without exceptions: a fault gives a discarded value.
    const Json parsed = Json::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded()) return {};
    Read value = fromJson(parsed, 0);
    return value ? std::move(*value) : PlistValue{};
}

std::string write(const PlistValue& value)
{
    return toJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool looksLikeJson(std::string_view text)
{
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        return c == '{' || c == '[';
    }
    return false;
}

} // namespace eng::plistjson
