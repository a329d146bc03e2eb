// The key names the engine knows without SDL must be SDL's own: the desktop
// and the simulator take the same input scripts, bindings and replays.
#include "platform/KeyNames.h"

#include <SDL_keyboard.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// What the desktop asked SDL before it knew the names itself: no key is a
// control character, and a name must read back as itself.
bool sdlKnows(const std::string& name)
{
    const bool printable = std::none_of(name.begin(), name.end(),
                                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (!printable) return false;
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    return key != SDLK_UNKNOWN && name == SDL_GetKeyName(key);
}

// Every name SDL gives a key of its scancode table, in SDL's spelling and
// in others it does not read back.
TEST(KeyNamesTest, AgreesWithSdlOnEveryScancodeName)
{
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const std::string name = SDL_GetScancodeName(SDL_Scancode(code));
        if (name.empty()) continue;
        std::string lower = name;
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& spelling : {name, lower, name + " ", "Keypad " + name}) {
            EXPECT_EQ(eng::isKeyName(spelling), sdlKnows(spelling)) << '"' << spelling << '"';
        }
    }
}

TEST(KeyNamesTest, AgreesWithSdlOnSingleCharacters)
{
    std::vector<std::string> names;
    for (int c = 0; c < 256; ++c)
        names.emplace_back(1, char(c));
    // Well-formed characters of two, three and four bytes, and malformed
    // ones: a lead byte alone, a bad continuation, an overlong form, a
    // lead byte no character has.
    for (const char* s : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\xC3", "\xE2\x82",
                          "\xC3\x28", "\xC0\xAF", "\xE0\x80\xAF", "\xF8\x88\x80\x80", "\xC3\xA9x", "\x80"}) {
        names.emplace_back(s);
    }
    for (const std::string& name : names) {
        EXPECT_EQ(eng::isKeyName(name), sdlKnows(name))
            << "bytes " << name.size() << " first " << int(static_cast<unsigned char>(name[0]));
    }
}

} // namespace
