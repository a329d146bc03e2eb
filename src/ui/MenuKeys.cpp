/*
 * Turns key names into menu meanings through one table, and the four arrow meanings into focus
 * directions. Several names can share a meaning; a name outside the table gives MenuKey::None,
 * which in turn gives no direction.
 */
#include "ui/MenuKeys.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

struct KeyMeaning {
    const char* name;
    MenuKey key;
};

constexpr KeyMeaning kMeanings[] = {
    {"Return", MenuKey::Confirm}, {"Keypad Enter", MenuKey::Confirm},
    {"Space", MenuKey::Confirm},  {"Escape", MenuKey::Back},
    {"Left", MenuKey::Left},      {"Right", MenuKey::Right},
    {"Up", MenuKey::Up},          {"Down", MenuKey::Down},
};

bool sameName(const std::string& a, std::string_view b)
{
    // The sizes are compared first, which keeps std::equal from reading past the end of b. The
    // casts matter because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

MenuKey menuKeyFor(const std::string& keyName)
{
    for (const KeyMeaning& meaning : kMeanings) {
        if (sameName(keyName, meaning.name)) return meaning.key;
    }
    return MenuKey::None;
}

std::optional<eng::FocusDirection> focusDirectionFor(MenuKey key)
{
    switch (key) {
    case MenuKey::Left:
        return eng::FocusDirection::Left;
    case MenuKey::Right:
        return eng::FocusDirection::Right;
    case MenuKey::Up:
        return eng::FocusDirection::Up;
    case MenuKey::Down:
        return eng::FocusDirection::Down;
    default:
        return std::nullopt;
    }
}
