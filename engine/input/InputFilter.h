// Sees the platform's input at the entry points of KeyboardControls and the
// TouchDispatcher before anything else does (the observer included) and may
// take it, so that it goes no further. Watching a replay takes the viewer's
// own input this way, so that only the replay's input reaches the game.
#pragma once

#include "core/Geometry.h"
#include "input/InputObserver.h"
#include "input/KeyboardControls.h"

#include <string>

namespace eng {

class InputFilter {
  public:
    virtual ~InputFilter() = default;
    // True when the input is taken (nothing else hears it).
    virtual bool takesKey(const std::string& keyName, bool down) = 0;
    virtual bool takesGamepadButton(GamepadButton button, bool down) = 0;
    virtual bool takesGamepadStickX(float x) = 0;
    virtual bool takesPointerMoved(Vec2 world) = 0;
    virtual bool takesTouch(InputObserver::TouchPhase phase, int id, Vec2 world) = 0;
};

} // namespace eng
