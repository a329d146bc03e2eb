/*
 * Picks the prompt text for an action from the key table in use; the one-argument form passes on
 * the last device, and the other chooses by device.
 */
#include "manager/ControlPrompts.h"

std::string ControlPrompts::inputName(eng::ControlTarget action)
{
    return inputName(action, eng::KeyboardControls::instance().lastDevice());
}

std::string ControlPrompts::inputName(eng::ControlTarget action, eng::KeyboardControls::Device device)
{
    const eng::KeyboardControlsTable& table = eng::KeyboardControls::instance().table();
    // Checked before the switch, so the table is not asked for None on either device.
    if (action == eng::ControlTarget::None) return {};
    switch (device) {
    case eng::KeyboardControls::Device::None:
        return {};
    case eng::KeyboardControls::Device::Keyboard:
        return table.of(action).keys[0];
    case eng::KeyboardControls::Device::Gamepad:
        return eng::gamepadButtonLabel(table.of(action).button);
    }
    return {};
}
