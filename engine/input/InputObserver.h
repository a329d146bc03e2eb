// Hears every input the platform (or a tool standing in for it) hands to
// KeyboardControls and the TouchDispatcher, at their public entry points,
// before it takes effect: a recorder can keep it and feed it back later
// through the same entry points. Calls that change nothing (a stick moving
// within its side) are not reported.
#pragma once

#include "core/Geometry.h"
#include "input/KeyboardControls.h"

#include <string>

namespace eng {

class InputObserver {
  public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    virtual ~InputObserver() = default;
    virtual void onKey(const std::string& keyName, bool down) = 0;
    virtual void onGamepadButton(GamepadButton button, bool down) = 0;
    virtual void onGamepadStickX(float x) = 0;
    virtual void onPointerMoved(Vec2 world) = 0;
    virtual void onTouch(TouchPhase phase, int id, Vec2 world) = 0;
    virtual void onReleaseAll() = 0;
};

} // namespace eng
