/*
 * Checks a proposed name for length, characters and spacing, and folds names to lower case so that
 * they can be compared.
 */
#include "PlayerName.h"

namespace player_name {

namespace {

bool allowed(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
}

} // namespace

std::optional<std::string> problem(std::string_view name)
{
    if (name.size() < 3 || name.size() > 12) return "a name has 3 to 12 characters";
    for (const char c : name)
        if (!allowed(c)) return "a name has only letters, digits, space and dash";
    // The length check above has already refused an empty name, which front() and back() could not
    // take.
    if (name.front() == ' ' || name.back() == ' ') return "a name does not start or end with a space";
    if (name.find("  ") != std::string_view::npos) return "a name has no two spaces together";
    return std::nullopt;
}

std::string uniqueKey(std::string_view name)
{
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

} // namespace player_name
