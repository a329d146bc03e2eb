#include "input/KeyboardControls.h"

#include "core/Director.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace eng {

namespace {

using Target = KeyboardControls::Target;

struct KeyBinding {
    const char* key;
    Target target;
};

constexpr KeyBinding kKeys[] = {
    {"Left", Target::Left}, {"A", Target::Left},        {"Right", Target::Right}, {"D", Target::Right},
    {"Z", Target::Primary}, {"Space", Target::Primary}, {"X", Target::Secondary}, {"Up", Target::Secondary},
    {"P", Target::Start},   {"Escape", Target::Start},
};

// A gamepad button drives a control and reaches the key listeners under a
// key name, so menus that answer the keyboard answer the gamepad too.
struct PadBinding {
    GamepadButton button;
    const char* source; // its name among the held inputs
    Target target;
    const char* keyName;
};

constexpr PadBinding kPad[] = {
    {GamepadButton::A, "Pad A", Target::Primary, "Return"},
    {GamepadButton::B, "Pad B", Target::Secondary, "Escape"},
    {GamepadButton::Start, "Pad Start", Target::Start, "Escape"},
    {GamepadButton::DPadLeft, "Pad Left", Target::Left, "Left"},
    {GamepadButton::DPadRight, "Pad Right", Target::Right, "Right"},
    {GamepadButton::DPadUp, "Pad Up", Target::None, "Up"},
    {GamepadButton::DPadDown, "Pad Down", Target::None, "Down"},
};

constexpr float kStickThreshold = 0.5f;
constexpr const char* kStickSource = "Pad Stick";

bool sameKey(const std::string& a, const char* b)
{
    const std::string_view other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

Target keyTarget(const std::string& keyName)
{
    for (const KeyBinding& binding : kKeys) {
        if (sameKey(keyName, binding.key)) return binding.target;
    }
    return Target::None;
}

const PadBinding* padBinding(GamepadButton button)
{
    for (const PadBinding& binding : kPad) {
        if (binding.button == button) return &binding;
    }
    return nullptr;
}

static_assert(int(Target::Start) - int(Target::Primary) == int(ButtonRole::Start));
int roleIndex(Target target) { return int(target) - int(Target::Primary); }

} // namespace

KeyboardControls& KeyboardControls::instance()
{
    static KeyboardControls controls;
    return controls;
}

void KeyboardControls::bindJoystick(VirtualJoystick* joystick)
{
    if (joystick_ != nullptr && joystick_ != joystick) joystick_->setHeldDirection(0);
    joystick_ = joystick;
    apply();
}

void KeyboardControls::bindButton(ButtonRole role, VirtualButton* button)
{
    VirtualButton*& slot = buttons_[int(role)];
    if (slot != nullptr && slot != button) slot->setHeld(false);
    slot = button;
    apply();
}

void KeyboardControls::unbind(const Node* control)
{
    if (control == nullptr) return;
    if (joystick_ != nullptr && static_cast<const Node*>(joystick_) == control) {
        joystick_->setHeldDirection(0);
        joystick_ = nullptr;
    }
    for (VirtualButton*& button : buttons_) {
        if (button != nullptr && static_cast<const Node*>(button) == control) {
            button->setHeld(false);
            button = nullptr;
        }
    }
}

void KeyboardControls::addListener(KeyListener* listener)
{
    if (listener != nullptr && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void KeyboardControls::removeListener(KeyListener* listener) { std::erase(listeners_, listener); }

void KeyboardControls::keyDown(const std::string& keyName)
{
    press(keyName, keyTarget(keyName));
    notify(keyName, true);
}

void KeyboardControls::keyUp(const std::string& keyName)
{
    release(keyName);
    notify(keyName, false);
}

void KeyboardControls::gamepadButton(GamepadButton button, bool down)
{
    const PadBinding* binding = padBinding(button);
    if (binding == nullptr) return;
    if (down)
        press(binding->source, binding->target);
    else
        release(binding->source);
    notify(binding->keyName, down);
}

void KeyboardControls::pointerMoved(Vec2 world)
{
    const std::vector<KeyListener*> listeners = listeners_;
    for (KeyListener* listener : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->onPointerMoved(world);
    }
}

// The stick counts as a new press only when it crosses to another side, so
// small movements do not take the lead from a key pressed since.
void KeyboardControls::gamepadStickX(float x)
{
    Target side = Target::None;
    if (x <= -kStickThreshold) side = Target::Left;
    if (x >= kStickThreshold) side = Target::Right;
    const auto stick = std::find_if(held_.begin(), held_.end(), [](const Held& h) { return h.name == kStickSource; });
    const Target before = stick != held_.end() ? stick->target : Target::None;
    if (side == before) return;
    release(kStickSource);
    if (side != Target::None) press(kStickSource, side);
}

// Listeners hear the key-up of every key and gamepad button still down.
void KeyboardControls::releaseAll()
{
    const std::vector<Held> held = std::exchange(held_, {});
    apply();
    for (const Held& h : held) {
        if (h.name == kStickSource) continue;
        const char* keyName = nullptr;
        for (const PadBinding& binding : kPad) {
            if (h.name == binding.source) keyName = binding.keyName;
        }
        notify(keyName != nullptr ? std::string(keyName) : h.name, false);
    }
}

// The same input pressed twice (a missed release) counts once; pressed again
// while its quick release waits, it simply stays held.
void KeyboardControls::press(const std::string& source, Target target)
{
    const auto known =
        std::find_if(held_.begin(), held_.end(), [&source](const Held& h) { return sameKey(h.name, source.c_str()); });
    if (known != held_.end() && known->target == target) {
        known->releaseWaiting = false;
        return;
    }
    // The stick crossing to the other side within a step is a new press.
    if (known != held_.end()) held_.erase(known);
    held_.push_back({source, target, false, false, Director::instance().isPaused()});
    apply();
}

void KeyboardControls::release(const std::string& source)
{
    const std::size_t before = held_.size();
    std::erase_if(held_, [&source](Held& h) {
        if (!sameKey(h.name, source.c_str())) return false;
        if (h.stepped || h.whilePaused) return true;
        h.releaseWaiting = true;
        return false;
    });
    if (held_.size() != before) apply();
}

void KeyboardControls::stepFinished()
{
    const std::size_t before = held_.size();
    std::erase_if(held_, [](const Held& h) { return h.releaseWaiting; });
    for (Held& h : held_)
        h.stepped = true;
    if (held_.size() != before) apply();
}

// The joystick goes the way of the latest direction input still held; a
// button is held while any of its inputs is.
void KeyboardControls::apply()
{
    int direction = 0;
    bool roles[3] = {};
    for (const Held& h : held_) {
        if (h.target == Target::Left) direction = -1;
        if (h.target == Target::Right) direction = 1;
        if (h.target >= Target::Primary) roles[roleIndex(h.target)] = true;
    }
    if (joystick_ != nullptr) joystick_->setHeldDirection(direction);
    for (int i = 0; i < 3; ++i) {
        if (buttons_[i] != nullptr) buttons_[i]->setHeld(roles[i]);
    }
}

// A copy, and a check before each call: a listener may remove itself or
// another listener.
void KeyboardControls::notify(const std::string& keyName, bool down)
{
    const std::vector<KeyListener*> listeners = listeners_;
    for (KeyListener* listener : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
        if (down)
            listener->onKeyDown(keyName);
        else
            listener->onKeyUp(keyName);
    }
}

} // namespace eng
