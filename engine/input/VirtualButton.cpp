#include "input/VirtualButton.h"

#include "core/Director.h"
#include "input/ControlTouch.h"
#include "input/KeyboardControls.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

bool holds(const std::vector<int>& fingers, int id)
{
    return std::find(fingers.begin(), fingers.end(), id) != fingers.end();
}

} // namespace

RefPtr<VirtualButton> VirtualButton::create(Rect rect) { return createWithInit<VirtualButton>(rect); }

bool VirtualButton::init(Rect rect)
{
    if (!Node::init()) return false;
    setPosition(rect.origin);
    setContentSize(rect.size);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool VirtualButton::getActive() const
{
    // Toggling wins when both modes are set.
    if (toggleable_) return value_;
    if (holdable_) return isHeld();
    return std::exchange(active_, false);
}

bool VirtualButton::isHeld() const
{
    return keyHeld_ || !fingersOn_.empty() || tapStep_ == Director::instance().getTotalSteps();
}

void VirtualButton::setHeld(bool held)
{
    if (held == keyHeld_) return;
    const bool wasHeld = isHeld();
    keyHeld_ = held;
    holdChanged(wasHeld, true);
}

void VirtualButton::onEnter()
{
    Node::onEnter();
    registerControl(this);
}

void VirtualButton::onExit()
{
    unregisterControl(this);
    KeyboardControls::instance().unbind(this);
    const bool wasHeld = isHeld();
    fingers_.clear();
    fingersOn_.clear();
    keyHeld_ = false;
    tapStep_ = kNoTap;
    holdChanged(wasHeld, false);
    active_ = false;
    Node::onExit();
}

bool VirtualButton::onTouchBegan(Touch& touch)
{
    if (!isVisible() || !within(touch)) return false;
    const bool wasHeld = isHeld();
    fingers_.push_back(touch.id);
    fingersOn_.push_back(touch.id);
    downStep_ = Director::instance().getTotalSteps();
    holdChanged(wasHeld, true);
    return true;
}

// A finger that slides off stops holding the button, and holds it again
// when it slides back; only a finger going down (or a key) presses it.
void VirtualButton::onTouchMoved(Touch& touch)
{
    if (!holds(fingers_, touch.id)) return;
    const bool wasHeld = isHeld();
    const bool on = within(touch);
    if (on && !holds(fingersOn_, touch.id)) fingersOn_.push_back(touch.id);
    if (!on) std::erase(fingersOn_, touch.id);
    holdChanged(wasHeld, false);
}

bool VirtualButton::onTouchSlidIn(Touch& touch) { return slideGroup_ != 0 && onTouchBegan(touch); }

void VirtualButton::onTouchEnded(Touch& touch) { lift(touch); }

void VirtualButton::onTouchCancelled(Touch& touch) { lift(touch); }

void VirtualButton::lift(const Touch& touch)
{
    if (!holds(fingers_, touch.id)) return;
    const bool wasHeld = isHeld();
    // A holdable button lifted before any step saw it: held through the
    // coming step (plain and toggleable buttons keep their press anyway).
    const std::uint64_t now = Director::instance().getTotalSteps();
    if (holdable_ && !toggleable_ && holds(fingersOn_, touch.id) && downStep_ == now) tapStep_ = now;
    std::erase(fingers_, touch.id);
    std::erase(fingersOn_, touch.id);
    holdChanged(wasHeld, false);
}

bool VirtualButton::within(const Touch& touch) const { return offsetFromControl(*this, touch).length() <= radius_; }

// A press is a finger going down on the button or a key going down, and
// only when nothing held it already.
void VirtualButton::holdChanged(bool wasHeld, bool pressing)
{
    const bool held = isHeld();
    // With a key already holding the button, a finger going down has wasHeld true and presses
    // nothing; once both have let go, the next one down presses again.
    if (pressing && held && !wasHeld) press();
    if (!toggleable_) value_ = held;
}

void VirtualButton::press()
{
    if (toggleable_)
        value_ = !value_;
    else
        active_ = true;
}

} // namespace eng
