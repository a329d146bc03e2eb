// What the on-screen prompts name for each action: the first key bound to
// it, or the gamepad's own label for its button when a gamepad pressed
// last. The names follow the player's own keys (KeyboardControls' table).
#pragma once

#include "input/KeyboardControls.h"

#include <string>

class ControlPrompts {
  public:
    // Empty when the action has no input (or no key or button has been
    // pressed yet, when `device` is asked from the controls).
    static std::string inputName(eng::ControlTarget action);
    static std::string inputName(eng::ControlTarget action, eng::KeyboardControls::Device device);
};
