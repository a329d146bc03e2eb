// The names players choose: 3 to 12 characters of letters, digits, space and
// dash, as the game's name keyboard offers, with no space at either end.
// Two names that differ only in case are the same name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace player_name {

// Why `name` cannot be used, or nothing when it can.
std::optional<std::string> problem(std::string_view name);
// The form kept unique: lower case.
std::string uniqueKey(std::string_view name);

} // namespace player_name
