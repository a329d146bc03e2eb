// Which keys and gamepad buttons drive which on-screen control: two keys
// and one gamepad button per control. The game may change the table (the
// player's own keys); the defaults are
//
//   Left     Left, A    d-pad left
//   Right    Right, D   d-pad right
//   Primary  Z, Space   gamepad A
//   Secondary X, Up     gamepad B
//   Start    P, Escape  gamepad Start
//
// A table is usable when every control has a first key and no key or
// button drives two controls (nor sits twice on one). Key names are SDL key
// names, compared without regard to case; an empty second key means none.
#pragma once

#include <array>
#include <string>

namespace eng {

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Start,
    Back,
    LeftShoulder,
    RightShoulder,
    DPadLeft,
    DPadRight,
    DPadUp,
    DPadDown
};
inline constexpr int kGamepadButtons = int(GamepadButton::DPadDown) + 1;

// The gamepad's own label for a button: "A", "B", "X", "Y", "Start",
// "Back", "LB", "RB", "Left", "Right", "Up", "Down".
const char* gamepadButtonLabel(GamepadButton button);

// What an input drives; the last three follow ButtonRole's order.
enum class ControlTarget { None, Left, Right, Primary, Secondary, Start };

bool sameKeyName(const std::string& a, const std::string& b);

struct KeyboardControlsTable {
    static constexpr int kControls = 5; // Left .. Start, in ControlTarget order
    static constexpr int kKeysPerControl = 2;

    struct Inputs {
        std::array<std::string, kKeysPerControl> keys;
        GamepadButton button = GamepadButton::A;
        bool operator==(const Inputs&) const = default;
    };

    enum class Refusal {
        None,
        NoFirstKey,  // a control's first key is empty
        KeyTaken,    // the key already drives a control (see `other`)
        ButtonTaken, // the button already drives a control
        NoSuchSlot,  // no such control or key slot
    };
    struct Verdict {
        Refusal refusal = Refusal::None;
        ControlTarget other = ControlTarget::None; // the control that holds the input
        [[nodiscard]] bool accepted() const { return refusal == Refusal::None; }
        bool operator==(const Verdict&) const = default;
    };

    static KeyboardControlsTable defaults();

    [[nodiscard]] const Inputs& of(ControlTarget target) const;
    // The control a key or button drives, or None.
    [[nodiscard]] ControlTarget targetOfKey(const std::string& keyName) const;
    [[nodiscard]] ControlTarget targetOfButton(GamepadButton button) const;

    // Binds the key to one slot of a control, or refuses and changes nothing.
    // Binding a control's own key to the same slot again is accepted.
    Verdict setKey(ControlTarget target, int slot, const std::string& keyName);
    Verdict setButton(ControlTarget target, GamepadButton button);
    // Whether the whole table is usable (a table read from outside).
    [[nodiscard]] Verdict check() const;

    bool operator==(const KeyboardControlsTable&) const = default;

    std::array<Inputs, kControls> controls;
};

} // namespace eng
