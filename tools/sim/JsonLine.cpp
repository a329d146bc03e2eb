/*
 * Builds the object in body_, which starts as "{" and stays without its closing brace, so fields
 * can be added until str() returns a closed copy. Each add() writes the name through key(), then
 * the value. Repeated names are not checked.
 */
#include "JsonLine.h"

#include "data/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

template <class Integer> void appendInteger(std::string& out, Integer value)
{
    // The longest 64-bit value takes 20 characters, so to_chars always has room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

} // namespace

void JsonLine::key(const char* name)
{
    // A size of 1 means only the brace is there, so the first field gets no comma.
    if (body_.size() > 1) body_ += ',';
    appendQuoted(body_, name);
    body_ += ':';
}

JsonLine& JsonLine::add(const char* name, const std::string& value)
{
    key(name);
    appendQuoted(body_, value);
    return *this;
}

// Without this overload a string literal would convert to bool and print as true.
JsonLine& JsonLine::add(const char* name, const char* value)
{
    key(name);
    appendQuoted(body_, value ? value : "");
    return *this;
}

JsonLine& JsonLine::add(const char* name, long long value)
{
    key(name);
    appendInteger(body_, value);
    return *this;
}

JsonLine& JsonLine::add(const char* name, std::uint64_t value)
{
    key(name);
    appendInteger(body_, value);
    return *this;
}

JsonLine& JsonLine::add(const char* name, double value)
{
    key(name);
    body_ += number(value);
    return *this;
}

JsonLine& JsonLine::add(const char* name, float value)
{
    key(name);
    body_ += number(value);
    return *this;
}

JsonLine& JsonLine::add(const char* name, bool value)
{
    key(name);
    body_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::addRaw(const char* name, const std::string& json)
{
    key(name);
    body_ += json;
    return *this;
}

void JsonLine::appendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
}

std::string JsonLine::number(double value)
{
    if (!std::isfinite(value)) return "null";
    return eng::formatReal(value);
}

std::string JsonLine::number(float value)
{
    if (!std::isfinite(value)) return "null";
    return eng::formatReal(value);
}
