#include "platform/KeyNames.h"

#include <SDL_keyboard.h>

#include <algorithm>

namespace eng {

// SDL takes any single character as a key of that character and reads a
// known name back as itself; no key is a control character.
bool isKeyName(const std::string& name)
{
    const bool printable = std::none_of(name.begin(), name.end(),
                                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (!printable) return false;
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    return key != SDLK_UNKNOWN && name == SDL_GetKeyName(key);
}

} // namespace eng
