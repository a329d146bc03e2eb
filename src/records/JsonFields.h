// Fields of JSON that came from outside (a server's answer, a file on disk):
// a missing field or one of another type reads as the fallback, never as an
// exception.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace jsonfields {

// The member `key`, or null when there is none (operator[] on a const
// object without the key is undefined).
inline const nlohmann::json& member(const nlohmann::json& object, const char* key)
{
    static const nlohmann::json none;
    if (!object.is_object()) return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

inline std::string text(const nlohmann::json& object, const char* key, std::string fallback = {})
{
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

inline std::int64_t number(const nlohmann::json& object, const char* key, std::int64_t fallback = 0)
{
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

inline bool flag(const nlohmann::json& object, const char* key)
{
    if (!object.is_object()) return false;
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

} // namespace jsonfields
