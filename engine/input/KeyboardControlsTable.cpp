/*
 * Keeps the keys and the gamepad button that drive each control, and finds the control for a given
 * input. Rows of controls follow the ControlTarget values from Left on, and indexOf() and
 * targetAt() convert between the two. setKey() and setButton() change one place and refuse an
 * input already in use, naming its holder; check() applies such rules to a whole table.
 */
#include "input/KeyboardControlsTable.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

constexpr const char* kButtonLabels[kGamepadButtons] = {"A",  "B",  "X",    "Y",     "Start", "Back",
                                                        "LB", "RB", "Left", "Right", "Up",    "Down"};

// Left is row 0, so a target before it gives a negative index, which validTarget() turns down
// before a row is read.
int indexOf(ControlTarget target) { return int(target) - int(ControlTarget::Left); }

bool validTarget(ControlTarget target)
{
    return indexOf(target) >= 0 && indexOf(target) < KeyboardControlsTable::kControls;
}

ControlTarget targetAt(int index) { return ControlTarget(index + int(ControlTarget::Left)); }

} // namespace

const char* gamepadButtonLabel(GamepadButton button)
{
    const int index = int(button);
    return index >= 0 && index < kGamepadButtons ? kButtonLabels[index] : "";
}

bool sameKeyName(const std::string& a, const std::string& b)
{
    // Sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter because tolower is undefined for most negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

KeyboardControlsTable KeyboardControlsTable::defaults()
{
    KeyboardControlsTable table;
    // The row order decides the target: Space is found in row 2, which targetAt() turns into the
    // target two after Left.
    table.controls = {{
        {{"Left", "A"}, GamepadButton::DPadLeft},
        {{"Right", "D"}, GamepadButton::DPadRight},
        {{"Z", "Space"}, GamepadButton::A},
        {{"X", "Up"}, GamepadButton::B},
        {{"P", "Escape"}, GamepadButton::Start},
    }};
    return table;
}

const KeyboardControlsTable::Inputs& KeyboardControlsTable::of(ControlTarget target) const
{
    // Static, so the empty row returned for an invalid target outlives the call.
    static const Inputs kNone{};
    return validTarget(target) ? controls[std::size_t(indexOf(target))] : kNone;
}

ControlTarget KeyboardControlsTable::targetOfKey(const std::string& keyName) const
{
    // Without this, an empty name would match the first control that has an empty second key.
    if (keyName.empty()) return ControlTarget::None;
    for (int i = 0; i < kControls; ++i) {
        for (const std::string& key : controls[std::size_t(i)].keys) {
            if (sameKeyName(key, keyName)) return targetAt(i);
        }
    }
    return ControlTarget::None;
}

ControlTarget KeyboardControlsTable::targetOfButton(GamepadButton button) const
{
    for (int i = 0; i < kControls; ++i) {
        if (controls[std::size_t(i)].button == button) return targetAt(i);
    }
    return ControlTarget::None;
}

KeyboardControlsTable::Verdict KeyboardControlsTable::setKey(ControlTarget target, int slot, const std::string& keyName)
{
    if (!validTarget(target) || slot < 0 || slot >= kKeysPerControl) return {Refusal::NoSuchSlot};
    if (keyName.empty() && slot == 0) return {Refusal::NoFirstKey, target};
    std::string& place = controls[std::size_t(indexOf(target))].keys[std::size_t(slot)];
    // The key already in this place skips the search, so "left" may replace "Left". A key in the
    // control's other slot is refused, with the control itself as holder.
    if (!keyName.empty() && !sameKeyName(place, keyName)) {
        const ControlTarget holder = targetOfKey(keyName);
        if (holder != ControlTarget::None) return {Refusal::KeyTaken, holder};
    }
    place = keyName;
    return {};
}

KeyboardControlsTable::Verdict KeyboardControlsTable::setButton(ControlTarget target, GamepadButton button)
{
    if (!validTarget(target) || int(button) < 0 || int(button) >= kGamepadButtons) return {Refusal::NoSuchSlot};
    const ControlTarget holder = targetOfButton(button);
    // A control has just one button, so giving it the one it already has is accepted.
    if (holder != ControlTarget::None && holder != target) return {Refusal::ButtonTaken, holder};
    controls[std::size_t(indexOf(target))].button = button;
    return {};
}

KeyboardControlsTable::Verdict KeyboardControlsTable::check() const
{
    for (int i = 0; i < kControls; ++i) {
        const Inputs& inputs = controls[std::size_t(i)];
        if (inputs.keys[0].empty()) return {Refusal::NoFirstKey, targetAt(i)};
        if (int(inputs.button) < 0 || int(inputs.button) >= kGamepadButtons) return {Refusal::NoSuchSlot, targetAt(i)};
        for (int j = 0; j < kControls; ++j) {
            if (j == i) continue;
            const Inputs& other = controls[std::size_t(j)];
            if (other.button == inputs.button) return {Refusal::ButtonTaken, targetAt(j)};
            for (const std::string& key : inputs.keys) {
                for (const std::string& theirs : other.keys) {
                    // Empty keys are passed over, or two controls without a second key would seem
                    // to share one.
                    if (!key.empty() && sameKeyName(key, theirs)) return {Refusal::KeyTaken, targetAt(j)};
                }
            }
        }
        // The first key is known not to be empty here, so a match means one key fills both slots.
        if (sameKeyName(inputs.keys[0], inputs.keys[1])) return {Refusal::KeyTaken, targetAt(i)};
    }
    return {};
}

} // namespace eng
