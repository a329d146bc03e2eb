/*
 * Decides whether a string is a key name that reads back unchanged, without calling SDL. Control
 * bytes are refused first, then the table of named keys is searched, and what is left has to be a
 * single character. That character is decoded to a code point and encoded again, and only a result
 * equal to the input is accepted, which is how malformed bytes are caught. Nothing but the
 * constant table is shared between calls, so they may come in any order.
 */
#include "platform/KeyNames.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace eng {

namespace {

// The names of SDL2's keys that read back as themselves, besides single
// characters: what SDL_GetKeyName gives for each key of its default keymap.
// Kept here so that programs without SDL (the simulator, the verifier)
// accept exactly the keys the desktop does; the engine's SDL tests compare
// this table with SDL itself.
constexpr std::array kNamedKeys = {"Return",
                                   "Escape",
                                   "Backspace",
                                   "Tab",
                                   "Space",
                                   "CapsLock",
                                   "F1",
                                   "F2",
                                   "F3",
                                   "F4",
                                   "F5",
                                   "F6",
                                   "F7",
                                   "F8",
                                   "F9",
                                   "F10",
                                   "F11",
                                   "F12",
                                   "PrintScreen",
                                   "ScrollLock",
                                   "Pause",
                                   "Insert",
                                   "Home",
                                   "PageUp",
                                   "Delete",
                                   "End",
                                   "PageDown",
                                   "Right",
                                   "Left",
                                   "Down",
                                   "Up",
                                   "Numlock",
                                   "Keypad /",
                                   "Keypad *",
                                   "Keypad -",
                                   "Keypad +",
                                   "Keypad Enter",
                                   "Keypad 1",
                                   "Keypad 2",
                                   "Keypad 3",
                                   "Keypad 4",
                                   "Keypad 5",
                                   "Keypad 6",
                                   "Keypad 7",
                                   "Keypad 8",
                                   "Keypad 9",
                                   "Keypad 0",
                                   "Keypad .",
                                   "Application",
                                   "Power",
                                   "Keypad =",
                                   "F13",
                                   "F14",
                                   "F15",
                                   "F16",
                                   "F17",
                                   "F18",
                                   "F19",
                                   "F20",
                                   "F21",
                                   "F22",
                                   "F23",
                                   "F24",
                                   "Execute",
                                   "Help",
                                   "Menu",
                                   "Select",
                                   "Stop",
                                   "Again",
                                   "Undo",
                                   "Cut",
                                   "Copy",
                                   "Paste",
                                   "Find",
                                   "Mute",
                                   "VolumeUp",
                                   "VolumeDown",
                                   "Keypad ,",
                                   "Keypad = (AS400)",
                                   "AltErase",
                                   "SysReq",
                                   "Cancel",
                                   "Clear",
                                   "Prior",
                                   "Separator",
                                   "Out",
                                   "Oper",
                                   "Clear / Again",
                                   "CrSel",
                                   "ExSel",
                                   "Keypad 00",
                                   "Keypad 000",
                                   "ThousandsSeparator",
                                   "DecimalSeparator",
                                   "CurrencyUnit",
                                   "CurrencySubUnit",
                                   "Keypad (",
                                   "Keypad )",
                                   "Keypad {",
                                   "Keypad }",
                                   "Keypad Tab",
                                   "Keypad Backspace",
                                   "Keypad A",
                                   "Keypad B",
                                   "Keypad C",
                                   "Keypad D",
                                   "Keypad E",
                                   "Keypad F",
                                   "Keypad XOR",
                                   "Keypad ^",
                                   "Keypad %",
                                   "Keypad <",
                                   "Keypad >",
                                   "Keypad &",
                                   "Keypad &&",
                                   "Keypad |",
                                   "Keypad ||",
                                   "Keypad :",
                                   "Keypad #",
                                   "Keypad Space",
                                   "Keypad @",
                                   "Keypad !",
                                   "Keypad MemStore",
                                   "Keypad MemRecall",
                                   "Keypad MemClear",
                                   "Keypad MemAdd",
                                   "Keypad MemSubtract",
                                   "Keypad MemMultiply",
                                   "Keypad MemDivide",
                                   "Keypad +/-",
                                   "Keypad Clear",
                                   "Keypad ClearEntry",
                                   "Keypad Binary",
                                   "Keypad Octal",
                                   "Keypad Decimal",
                                   "Keypad Hexadecimal",
                                   "Left Ctrl",
                                   "Left Shift",
                                   "Left Alt",
                                   "Left GUI",
                                   "Right Ctrl",
                                   "Right Shift",
                                   "Right Alt",
                                   "Right GUI",
                                   "ModeSwitch",
                                   "AudioNext",
                                   "AudioPrev",
                                   "AudioStop",
                                   "AudioPlay",
                                   "AudioMute",
                                   "MediaSelect",
                                   "WWW",
                                   "Mail",
                                   "Calculator",
                                   "Computer",
                                   "AC Search",
                                   "AC Home",
                                   "AC Back",
                                   "AC Forward",
                                   "AC Stop",
                                   "AC Refresh",
                                   "AC Bookmarks",
                                   "BrightnessDown",
                                   "BrightnessUp",
                                   "DisplaySwitch",
                                   "KBDIllumToggle",
                                   "KBDIllumDown",
                                   "KBDIllumUp",
                                   "Eject",
                                   "Sleep",
                                   "App1",
                                   "App2",
                                   "AudioRewind",
                                   "AudioFastForward",
                                   "SoftLeft",
                                   "SoftRight",
                                   "Call",
                                   "EndCall"};

// One character as SDL reads a key name of one character: its code point,
// decoded from UTF-8 by the lead byte's length without checking the other
// bytes; 0 when the name is not one character long.
std::uint32_t singleCharacter(std::string_view name)
{
    // Keeps byte(0) below from reading past the end of an empty view; the 0 makes isKeyName refuse
    // the empty name.
    if (name.empty()) return 0;
    // Goes through unsigned char because plain char may be signed: 0xC3 would otherwise widen to
    // 0xFFFFFFC3 and pass the four-byte test below.
    const auto byte = [&name](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(name[i])); };
    const std::uint32_t lead = byte(0);
    // The lead bytes are tested from the highest range down, since each test has only a lower
    // bound: 0xF0 would also pass the 0xE0 and 0xC0 tests and be taken for a shorter sequence.
    if (lead >= 0xF0) {
        // The exact length is checked before any further byte is read, so byte(1) to byte(3) stay
        // inside the view, and a character followed by more text gives 0.
        if (name.size() != 4) return 0;
        // The lead gives the top three bits and each following byte six more: F0 9F 98 80 becomes
        // 0x1F000 | 0x600 | 0, which is 0x1F600.
        return (lead & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
    if (lead >= 0xE0) {
        if (name.size() != 3) return 0;
        // Four bits from the lead, then six and six: E2 82 AC becomes 0x2000 | 0x80 | 0x2C, which
        // is 0x20AC.
        return (lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    }
    if (lead >= 0xC0) {
        if (name.size() != 2) return 0;
        // Five bits from the lead and six from the second byte: C3 A9 becomes 0xC0 | 0x29, which
        // is 0xE9.
        return (lead & 0x1F) << 6 | (byte(1) & 0x3F);
    }
    // Leads below 0xC0 end up here, including a stray continuation byte. A lone 0x80 is returned
    // as 0x80, but utf8 writes that as C2 80, so the comparison in isKeyName turns it down.
    return name.size() == 1 ? lead : 0;
}

// The UTF-8 SDL names a character key with (at most four bytes).
std::string utf8(std::uint32_t c)
{
    std::string out;
    // Picks the shortest form that holds the value, so a character spelt with more bytes than it
    // needs does not come back the same: C1 81 decodes to 0x41, which is written as the single
    // byte 41.
    if (c <= 0x7F) {
        out += char(c);
    } else if (c <= 0x7FF) {
        // No mask is needed on the lead here, as a value up to 0x7FF leaves at most five bits
        // after the shift. For 0xE9 it gives C3, and the next line gives A9.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c <= 0xFFFF) {
        // At most four bits remain after this shift, so they fit beside the 0xE0 marker: 0x20AC
        // gives E2, then 82 and AC.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        // The mask keeps the lead within F0 to F7 whatever the value; 0x1F600 gives F0 9F 98 80.
        out += char(0xF0 | ((c >> 18) & 0x07));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

// A single character is the key of that character and reads back as
// itself, except a lower-case letter (keys are named in upper case) and the
// characters of the named keys (a space is "Space"); no key is a control
// character.
bool isKeyName(const std::string& name)
{
    // The cast matters where char is signed: the bytes of a character outside ASCII would be
    // negative, compare below 0x20 and be refused as control characters. An empty name passes this
    // test and is turned down further on.
    const bool printable = std::none_of(name.begin(), name.end(),
                                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (!printable) return false;
    // Searching for a string_view compares the text, where a plain pointer would compare
    // addresses. The match is exact, case included: "Return" is found, while "return" goes on and
    // fails as more than one character. This has to come before the single-character test, which
    // refuses every longer name in the table.
    if (std::find(kNamedKeys.begin(), kNamedKeys.end(), std::string_view(name)) != kNamedKeys.end()) return true;
    const std::uint32_t c = singleCharacter(name);
    // 0 stands for an empty name or one of the wrong length. The letter range is ASCII only, so
    // "a" is refused while "A" and a lower-case letter such as 0xE9 go on to the comparison.
    if (c == 0 || c == ' ' || (c >= 'a' && c <= 'z')) return false;
    // Makes up for the unchecked decoding: C3 29 decodes to 0xE9 just as C3 A9 does, but is
    // encoded as C3 A9 and so differs from the name. Dropping this comparison would let such byte
    // strings through as keys.
    return utf8(c) == name;
}

} // namespace eng
