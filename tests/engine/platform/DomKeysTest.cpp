#include "platform/DomKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KeyCase {
    const char* dom;
    const char* sdl;
};

// The names KeyboardControls and the menus bind, and keys with no name.
constexpr KeyCase kKeys[] = {
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {" ", "Space"},
    {"Enter", "Return"},
    {"Escape", "Escape"},
    {"Esc", "Escape"},
    {"z", "Z"},
    {"Z", "Z"},
    {"a", "A"},
    {"p", "P"},
    {"1", "1"},
    {"/", "/"},
    {"F11", "F11"},
    {"F1", "F1"},
    {"Shift", ""},
    {"Dead", ""},
    {"Unidentified", ""},
    {"", ""},
    {"é", ""},
    {"F", "F"},
    {"Fx", ""},
    {"F100", ""},
};

TEST(DomKeys, PageKeysGetTheDesktopsNames)
{
    for (const KeyCase& key : kKeys)
        EXPECT_EQ(eng::DomKeys::sdlName(key.dom), key.sdl) << "key \"" << key.dom << "\"";
}

// A scripted key the page could never deliver is refused, not silently
// ignored: every name above is known, page spellings and lower case are not.
TEST(DomKeys, KnowsExactlyTheNamesItGives)
{
    for (const KeyCase& key : kKeys) {
        if (*key.sdl != '\0') {
            EXPECT_TRUE(eng::DomKeys::isSdlName(key.sdl)) << key.sdl;
        }
    }
    for (const char* name : {"ArrowLeft", "Enter", "z", "", "Shift", "F100", "Left Shift", "\x01"})
        EXPECT_FALSE(eng::DomKeys::isSdlName(name)) << "\"" << name << "\"";
}

} // namespace
