#include "ui/ControlNames.h"

namespace {

// The keyboard controls' bindings (input/KeyboardControls.h), in the words
// players read.
struct ActionNames {
    PlayAction action;
    const char* keys;
    const char* gamepad;
};

constexpr ActionNames kNames[] = {
    {PlayAction::TurnLeft, "LEFT / A", "D-PAD / STICK LEFT"},
    {PlayAction::TurnRight, "RIGHT / D", "D-PAD / STICK RIGHT"},
    {PlayAction::Fire, "Z / SPACE", "A"},
    {PlayAction::Thrust, "X / UP", "B"},
    {PlayAction::Pause, "P / ESCAPE", "START"},
};

} // namespace

namespace controlnames {

std::string forAction(PlayAction action, InputKind input)
{
    if (input == InputKind::Touch) return {};
    for (const ActionNames& names : kNames)
        if (names.action == action) return input == InputKind::Keys ? names.keys : names.gamepad;
    return {};
}

} // namespace controlnames
