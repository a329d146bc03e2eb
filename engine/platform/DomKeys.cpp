#include "platform/DomKeys.h"

namespace eng {

namespace {

struct KeyName {
    std::string_view dom;
    std::string_view sdl;
};

constexpr KeyName kNamed[] = {
    {"ArrowLeft", "Left"},      {"ArrowRight", "Right"}, {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},      {" ", "Space"},          {"Spacebar", "Space"},
    {"Enter", "Return"},        {"Escape", "Escape"},    {"Esc", "Escape"},
    {"Backspace", "Backspace"}, {"Tab", "Tab"},          {"Delete", "Delete"},
    {"Home", "Home"},           {"End", "End"},          {"PageUp", "PageUp"},
    {"PageDown", "PageDown"},
};

} // namespace

std::string DomKeys::sdlName(std::string_view key)
{
    for (const KeyName& entry : kNamed) {
        if (entry.dom == key) return std::string(entry.sdl);
    }
    // One printable ASCII character: SDL names letters in upper case.
    if (key.size() == 1 && key[0] > ' ' && key[0] < 0x7f) {
        const char c = key[0];
        return std::string(1, c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
    }
    // Function keys keep their names (F1 .. F24).
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
        if (key.size() == 2 || (key[2] >= '0' && key[2] <= '9')) return std::string(key);
    }
    return {};
}

bool DomKeys::isSdlName(std::string_view name)
{
    for (const KeyName& entry : kNamed) {
        if (entry.sdl == name) return true;
    }
    // What sdlName makes of one character or a function key reads back as itself.
    return !name.empty() && sdlName(name) == name;
}

} // namespace eng
