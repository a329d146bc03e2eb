/*
 * Measures a finger relative to a control, and adds or removes the control as a targeted delegate
 * of the Director's touch dispatcher.
 */
#include "input/ControlTouch.h"

#include "core/Director.h"
#include "input/TouchDispatcher.h"

namespace eng {

Vec2 offsetFromControl(const Node& control, const Touch& touch)
{
    const Node* parent = control.getParent();
    // The control's position is in parent space, so the touch is converted before subtracting.
    const Vec2 local = parent != nullptr ? parent->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
    return local - control.getPosition();
}

void registerControl(TouchDelegate* control)
{
    Director::instance().getTouchDispatcher().addTargetedDelegate(control, kControlTouchPriority, true);
}

void unregisterControl(TouchDelegate* control) { Director::instance().getTouchDispatcher().removeDelegate(control); }

} // namespace eng
