/*
 * Turns the text of an input script into timed actions. parseInputScript() splits it into lines
 * and gives each to parseLine(), which reads the time and then a tap, a named key or a control;
 * controls become key names through keyForControl(), so the actions hold only keys and taps. A bad
 * line becomes a warning and parsing goes on. The actions are sorted by time at the end.
 */
#include "InputScript.h"

#include "TerminalText.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

struct ControlKey {
    const char* control;
    const char* key;
};

// The keys KeyboardControls binds to the d-pad and the three buttons.
constexpr ControlKey kControlKeys[] = {
    {"left", "Left"}, {"right", "Right"}, {"fire", "Z"}, {"thrust", "X"}, {"pause", "P"},
};

// Reads a whole word first, so that "2.5x" is refused rather than read as 2.5 with "x" left over.
bool readNumber(std::istringstream& in, double& value)
{
    std::string word;
    if (!(in >> word)) return false;
    std::istringstream number(word);
    number >> value;
    // The stream is tested before peek(), because peeking at the end can itself set the fail bit.
    return number && number.peek() == std::char_traits<char>::eof() && std::isfinite(value);
}

bool readDirection(std::istringstream& in, InputAction::Kind& kind)
{
    std::string word;
    if (!(in >> word)) return false;
    if (word == "down") {
        kind = InputAction::Kind::KeyDown;
    } else if (word == "up") {
        kind = InputAction::Kind::KeyUp;
    } else {
        return false;
    }
    return true;
}

// A key by the name the desktop game hears it under: SDL's own spelling
// ("Left", "Z", "Return"), which reads back as itself. SDL takes any single
// character as a key of that character; no key is a control character.
bool isKeyName(const std::string& name)
{
    // Without the cast, bytes of 0x80 and above could be negative and be taken for control
    // characters.
    const bool printable = std::none_of(name.begin(), name.end(),
                                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (!printable) return false;
#ifdef __EMSCRIPTEN__
    // The browser build's SDL headers have no lookup by name: the page's
    // scripts are the desktop's, already checked there.
    return !name.empty();
#else
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    // SDL's lookup ignores case, so "left" finds a key, but it reads back as "Left" and is
    // refused.
    return key != SDLK_UNKNOWN && name == SDL_GetKeyName(key);
#endif
}

// Returns false for a malformed line and fills why only for an unknown key name. The action may
// then be half filled, and the caller drops it.
bool parseLine(const std::string& line, InputAction& action, std::string& why)
{
    std::istringstream in(line);
    std::string what;
    if (!readNumber(in, action.seconds) || action.seconds < 0 || !(in >> what)) return false;
    if (what == "tap") {
        double x = 0, y = 0;
        if (!readNumber(in, x) || !readNumber(in, y)) return false;
        action.kind = InputAction::Kind::Tap;
        action.x = float(x);
        action.y = float(y);
    } else if (what == "key") {
        if (!(in >> action.key)) return false;
        if (!isKeyName(action.key)) {
            why = "unknown key name " + escapeForTerminal(action.key) + " (SDL key names: Left, Z, Return, ...)";
            return false;
        }
        if (!readDirection(in, action.kind)) return false;
    } else {
        // Other words are looked up as controls; an empty key means there is no such control.
        action.key = keyForControl(what);
        if (action.key.empty() || !readDirection(in, action.kind)) return false;
    }
    std::string extra;
    // Anything left after a complete action makes the line malformed.
    return !(in >> extra);
}

} // namespace

std::string keyForControl(const std::string& control)
{
    for (const ControlKey& row : kControlKeys) {
        if (control == row.control) return row.key;
    }
    return {};
}

InputScript parseInputScript(const std::string& text)
{
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the numbers in warnings match the file.
        ++number;
        // getline() removes only the "\n" of a Windows line ending.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        InputAction action;
        action.line = number;
        std::string why;
        if (parseLine(line, action, why)) {
            script.actions.push_back(action);
        } else {
            std::string warning = "line " + std::to_string(number) + " ignored: " + escapeForTerminal(line);
            if (!why.empty()) warning.append(": ").append(why);
            script.warnings.push_back(std::move(warning));
        }
    }
    // Stable, so actions at the same time keep their file order: "2 thrust up" written before "2
    // left down" stays first.
    std::stable_sort(script.actions.begin(), script.actions.end(),
                     [](const InputAction& a, const InputAction& b) { return a.seconds < b.seconds; });
    return script;
}
