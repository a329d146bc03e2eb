// What the on-screen controls share about fingers: they register ahead of
// the layers (which default to priority 0) and swallow what they take, and
// they measure a finger from their centre in their parent's space.
#pragma once

#include "core/Node.h"
#include "input/Touch.h"
#include "input/TouchDelegate.h"

namespace eng {

constexpr int kControlTouchPriority = -10;

// touch.location (world pixels, y up) minus the control's position, both in
// the control's parent space; in world space for a control without parent.
[[nodiscard]] Vec2 offsetFromControl(const Node& control, const Touch& touch);

void registerControl(TouchDelegate* control);
void unregisterControl(TouchDelegate* control);

} // namespace eng
