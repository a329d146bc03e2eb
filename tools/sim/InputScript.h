// The --input file: one timed action per line.
//
//   SECONDS CONTROL down|up     CONTROL: left, right, fire, thrust, pause
//   SECONDS tap X Y             a touch at play-field point (X, Y), lifted a frame later
//   SECONDS key NAME down|up    a keyboard key by its SDL name ("Left", "Z", "Return")
//
// Blank lines and lines starting with '#' are ignored; a malformed line, or
// one naming a key SDL does not know, is skipped with a warning that quotes
// it escaped (see TerminalText.h).
#pragma once

#include <string>
#include <vector>

struct InputAction {
    enum class Kind { KeyDown, KeyUp, Tap };
    double seconds = 0;
    Kind kind = Kind::KeyDown;
    std::string key;    // SDL key name (controls are mapped onto their keys)
    float x = 0, y = 0; // tap point in play-field points
    int line = 0;
};

struct InputScript {
    std::vector<InputAction> actions; // in file order, stable-sorted by time
    std::vector<std::string> warnings;
};

InputScript parseInputScript(const std::string& text);

// The keyboard key that drives a control of the controller layer; empty
// for an unknown control.
std::string keyForControl(const std::string& control);
