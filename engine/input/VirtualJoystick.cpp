#include "input/VirtualJoystick.h"

#include "core/DetMath.h"
#include "input/ControlTouch.h"
#include "input/KeyboardControls.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Closer than this to a sector boundary, or to a whole component, counts as on it.
constexpr double kSnapTolerance = 1e-9;

float snapComponent(double c)
{
    for (const double whole : {-1.0, 0.0, 1.0}) {
        if (std::abs(c - whole) < kSnapTolerance) return float(whole);
    }
    return float(c);
}

// The unit vector of the sector `offset` falls in, sectors centred on the
// angles 0, 360/n, 2*360/n ... degrees; exactly on a boundary between two
// sectors (for 2 directions: straight above or below the centre) it is 0.
Vec2 snapToDirection(Vec2 offset, int directions)
{
    const double step = kTwoPi / directions;
    const double sector = eng::atan2(double(offset.y), double(offset.x)) / step;
    if (std::abs(sector - std::floor(sector) - 0.5) < kSnapTolerance) return {};
    const double angle = std::round(sector) * step;
    return {snapComponent(eng::cos(angle)), snapComponent(eng::sin(angle))};
}

} // namespace

RefPtr<VirtualJoystick> VirtualJoystick::create(Rect rect) { return createWithInit<VirtualJoystick>(rect); }

bool VirtualJoystick::init(Rect rect)
{
    if (!Node::init()) return false;
    setPosition(rect.origin);
    setContentSize(rect.size);
    setAnchorPoint({0.5f, 0.5f});
    joystickRadius_ = rect.size.width / 2;
    return true;
}

void VirtualJoystick::setIsDPad(bool dpad)
{
    dpad_ = dpad;
    if (dpad) deadRadius_ = kDPadDeadRadius;
}

void VirtualJoystick::setNumberOfDirections(int n) { directions_ = std::max(n, 2); }

void VirtualJoystick::setDeadRadius(float r) { deadRadius_ = std::max(r, 0.0f); }

void VirtualJoystick::setJoystickRadius(float r) { joystickRadius_ = std::max(r, 0.0f); }

void VirtualJoystick::setThumbRadius(float r) { thumbRadius_ = std::max(r, 0.0f); }

void VirtualJoystick::setAutoCenter(bool autoCenter) { autoCenter_ = autoCenter; }

Vec2 VirtualJoystick::getVelocity() const { return held_ != 0 ? Vec2{float(held_), 0} : touchVelocity_; }

void VirtualJoystick::setHeldDirection(int direction) { held_ = (direction > 0) - (direction < 0); }

void VirtualJoystick::onEnter()
{
    Node::onEnter();
    registerControl(this);
}

void VirtualJoystick::onExit()
{
    unregisterControl(this);
    KeyboardControls::instance().unbind(this);
    finger_ = kNoFinger;
    centre();
    Node::onExit();
}

bool VirtualJoystick::onTouchBegan(Touch& touch)
{
    if (finger_ != kNoFinger || !isVisible()) return false;
    const Vec2 offset = offsetFromControl(*this, touch);
    if (offset.length() > joystickRadius_) return false;
    finger_ = touch.id;
    updateVelocity(offset);
    return true;
}

void VirtualJoystick::onTouchMoved(Touch& touch)
{
    if (touch.id == finger_) updateVelocity(offsetFromControl(*this, touch));
}

void VirtualJoystick::onTouchEnded(Touch& touch) { liftFinger(touch); }

void VirtualJoystick::onTouchCancelled(Touch& touch) { liftFinger(touch); }

void VirtualJoystick::liftFinger(const Touch& touch)
{
    if (touch.id != finger_) return;
    finger_ = kNoFinger;
    if (autoCenter_) centre();
}

void VirtualJoystick::centre()
{
    stick_ = {};
    touchVelocity_ = {};
}

// A finger dragged past the rim counts as on the rim; the thumb stops short
// of it by its own radius so that it stays inside the base.
void VirtualJoystick::updateVelocity(Vec2 local)
{
    const float length = local.length();
    const auto capped = [&](float limit) { return length > limit && length > 0 ? local * (limit / length) : local; };
    stick_ = capped(std::max(joystickRadius_ - thumbRadius_, 0.0f));
    if (length <= deadRadius_ || length == 0) {
        touchVelocity_ = {};
    } else if (dpad_) {
        touchVelocity_ = snapToDirection(local, directions_);
    } else {
        touchVelocity_ = joystickRadius_ > 0 ? capped(joystickRadius_) * (1.0f / joystickRadius_) : Vec2{};
    }
}

} // namespace eng
