// Whether the platform can deliver a key under this name (SDL's spelling,
// "Left", "Z", "Return", which KeyboardControls and the menus take): the
// desktop and the simulator know SDL's names without SDL, the browser the
// names its page keys turn into.
#pragma once

#include <string>

namespace eng {

bool isKeyName(const std::string& name);

} // namespace eng
