#include "input/SkinnedControls.h"

namespace eng {

namespace {

constexpr int kPictureZ = 0;
constexpr int kControlZ = 1; // above the pictures; controls draw nothing

// Swaps the borrowed child in `slot` for `next`. A node that already belongs
// to another parent is refused (the slot would point at someone else's child).
template <class T> void swapChild(Node& owner, T*& slot, T* next, int zOrder)
{
    if (next == slot) return;
    if (next != nullptr && next->getParent() != nullptr) return;
    if (slot != nullptr) owner.removeChild(slot);
    slot = next;
    if (next != nullptr) owner.addChild(next, zOrder);
}

} // namespace

RefPtr<JoystickSkinnedBase> JoystickSkinnedBase::create() { return createWithInit<JoystickSkinnedBase>(); }

void JoystickSkinnedBase::setBackgroundSprite(Sprite* sprite) { swapChild(*this, background_, sprite, kPictureZ); }

void JoystickSkinnedBase::setJoystick(VirtualJoystick* joystick) { swapChild(*this, joystick_, joystick, kControlZ); }

RefPtr<ButtonSkinnedBase> ButtonSkinnedBase::create() { return createWithInit<ButtonSkinnedBase>(); }

void ButtonSkinnedBase::setDefaultSprite(Sprite* s) { replace(default_, s); }

void ButtonSkinnedBase::setPressSprite(Sprite* s) { replace(press_, s); }

void ButtonSkinnedBase::setDisabledSprite(Sprite* s) { replace(disabled_, s); }

void ButtonSkinnedBase::setActivatedSprite(Sprite* s) { replace(activated_, s); }

void ButtonSkinnedBase::setButton(VirtualButton* button)
{
    swapChild(*this, button_, button, kControlZ);
    refresh();
}

void ButtonSkinnedBase::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
    refresh();
}

void ButtonSkinnedBase::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void ButtonSkinnedBase::update(float) { refresh(); }

// The same picture may serve several slots: it leaves the tree only when the
// last slot lets go of it.
void ButtonSkinnedBase::replace(Sprite*& slot, Sprite* s)
{
    if (s == slot) return;
    const bool shared = s != nullptr && s->getParent() == this;
    if (s != nullptr && s->getParent() != nullptr && !shared) return;
    Sprite* old = slot;
    slot = s;
    if (old != nullptr && !uses(old)) removeChild(old);
    if (s != nullptr && !shared) addChild(s, kPictureZ);
    refresh();
}

bool ButtonSkinnedBase::uses(const Sprite* s) const
{
    return s == default_ || s == press_ || s == disabled_ || s == activated_;
}

// Exactly one picture shows; a state without its own picture shows the
// default one.
void ButtonSkinnedBase::refresh()
{
    Sprite* shown = nullptr;
    if (button_ == nullptr) {
        shown = default_;
    } else if (!button_->isVisible()) {
        shown = disabled_;
    } else if (button_->isHeld()) {
        shown = press_;
    } else if (button_->isToggleable() && button_->getValue()) {
        shown = activated_;
    }
    if (shown == nullptr) shown = default_;
    for (Sprite* s : {default_, press_, disabled_, activated_}) {
        if (s != nullptr) s->setVisible(false);
    }
    if (shown != nullptr) shown->setVisible(true);
}

} // namespace eng
