// What a key means to the front-end menus. Key names are SDL names (the
// gamepad reaches the menus as "Return", "Escape" and the arrows), compared
// without regard to case.
#pragma once

#include "render/MenuFocus.h"

#include <optional>
#include <string>

enum class MenuKey { None, Confirm, Back, Left, Right, Up, Down };

MenuKey menuKeyFor(const std::string& keyName);

// The way an arrow moves a menu's focus; nothing for the other keys.
std::optional<eng::FocusDirection> focusDirectionFor(MenuKey key);
