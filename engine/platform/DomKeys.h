// The page's keyboard events in the names the desktop uses (SDL key names),
// so KeyboardControls and the menus take one set of names everywhere:
// "ArrowLeft" -> "Left", " " -> "Space", "Enter" -> "Return", "z" -> "Z".
#pragma once

#include <string>
#include <string_view>

namespace eng {

struct DomKeys {
    // `key` is KeyboardEvent.key. Empty for keys the game has no name for
    // (dead keys, "Unidentified", modifiers on their own).
    static std::string sdlName(std::string_view key);
    // True for a name sdlName gives some page key.
    static bool isSdlName(std::string_view name);
};

} // namespace eng
