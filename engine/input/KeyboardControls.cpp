/*
 * Turns key, gamepad and stick input into held states on the bound controls and into calls on the
 * listeners. Input that the filter lets through is shown to the observer, then press() or
 * release() edits held_, and apply() works out the joystick direction and button states afresh
 * from that list. A release that no step has seen yet stays in held_ until stepFinished(), which
 * therefore has to follow each step that reads the controls. Listeners are told apart from this,
 * through notify().
 */
#include "input/KeyboardControls.h"

#include "core/Director.h"
#include "input/InputFilter.h"
#include "input/InputObserver.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace eng {

namespace {

using Target = KeyboardControls::Target;

// A gamepad button reaches the key listeners under a key name, so menus
// that answer the keyboard answer the gamepad too.
struct PadName {
    const char* source;  // its name among the held inputs
    const char* keyName; // what listeners hear; none for the other buttons
};

// Indexed by int(button) in padName(), so the rows must stand in the order of the enum.
constexpr PadName kPad[kGamepadButtons] = {
    {"Pad A", "Return"},     {"Pad B", "Escape"},    {"Pad X", nullptr},  {"Pad Y", nullptr},
    {"Pad Start", "Escape"}, {"Pad Back", nullptr},  {"Pad LB", nullptr}, {"Pad RB", nullptr},
    {"Pad Left", "Left"},    {"Pad Right", "Right"}, {"Pad Up", "Up"},    {"Pad Down", "Down"},
};

const PadName* padName(GamepadButton button)
{
    const int index = int(button);
    return index >= 0 && index < kGamepadButtons ? &kPad[index] : nullptr;
}

constexpr float kStickThreshold = 0.5f;
constexpr const char* kStickSource = "Pad Stick";

bool sameKey(const std::string& a, const char* b) { return sameKeyName(a, b); }

// roleIndex() subtracts to get the index that bindButton() takes from ButtonRole, so both enums
// must keep the same spacing from Primary to Start.
static_assert(int(Target::Start) - int(Target::Primary) == int(ButtonRole::Start));
int roleIndex(Target target) { return int(target) - int(Target::Primary); }

} // namespace

KeyboardControls& KeyboardControls::instance()
{
    static KeyboardControls controls;
    return controls;
}

const char* KeyboardControls::menuKeyOf(GamepadButton button)
{
    const PadName* name = padName(button);
    return name != nullptr ? name->keyName : nullptr;
}

void KeyboardControls::bindJoystick(VirtualJoystick* joystick)
{
    // The old joystick is let go here because apply() reaches only the one now bound; it would
    // otherwise stay turned.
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
    // A taken key changes neither held_ nor lastDevice_, and no listener hears it.
    if (filter_ != nullptr && filter_->takesKey(keyName, true)) return;
    if (observer_ != nullptr) observer_->onKey(keyName, true);
    lastDevice_ = Device::Keyboard;
    // Runs before notify(), because press() records whether the game is paused and a listener may
    // resume it on this very key.
    press(keyName, table_.targetOfKey(keyName));
    notify(keyName, true);
}

void KeyboardControls::keyUp(const std::string& keyName)
{
    if (filter_ != nullptr && filter_->takesKey(keyName, false)) return;
    if (observer_ != nullptr) observer_->onKey(keyName, false);
    release(keyName);
    notify(keyName, false);
}

void KeyboardControls::gamepadButton(GamepadButton button, bool down)
{
    const PadName* name = padName(button);
    if (name == nullptr) return;
    if (filter_ != nullptr && filter_->takesGamepadButton(button, down)) return;
    if (observer_ != nullptr) observer_->onGamepadButton(button, down);
    if (down) {
        lastDevice_ = Device::Gamepad;
        const std::vector<KeyListener*> listeners = listeners_;
        for (KeyListener* listener : listeners) {
            if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
                listener->onGamepadButton(button);
        }
        // Held under the source name, not the key name, so that Pad A and the Return key are
        // separate inputs and letting go of one does not release the other.
        press(name->source, table_.targetOfButton(button));
    } else {
        release(name->source);
    }
    if (name->keyName != nullptr) notify(name->keyName, down);
}

void KeyboardControls::pointerMoved(Vec2 world)
{
    if (filter_ != nullptr && filter_->takesPointerMoved(world)) return;
    if (observer_ != nullptr) observer_->onPointerMoved(world);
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
    if (filter_ != nullptr && filter_->takesGamepadStickX(x)) return;
    // Both limits are inclusive: -0.5 is Left, 0.4 is None, and going from 0.6 to 0.9 stays Right
    // and ends at the comparison below.
    Target side = Target::None;
    if (x <= -kStickThreshold) side = Target::Left;
    if (x >= kStickThreshold) side = Target::Right;
    const auto stick = std::find_if(held_.begin(), held_.end(), [](const Held& h) { return h.name == kStickSource; });
    const Target before = stick != held_.end() ? stick->target : Target::None;
    if (side == before) return;
    if (observer_ != nullptr) observer_->onGamepadStickX(x);
    // If no step has seen the old side, this only marks its entry as waiting; press() then finds
    // that entry under the same name with another target and replaces it.
    release(kStickSource);
    if (side != Target::None) press(kStickSource, side);
}

// Listeners hear the key-up of every key and gamepad button still down.
void KeyboardControls::releaseAll()
{
    if (observer_ != nullptr) observer_->onReleaseAll();
    // Emptying the list first makes apply() let go of every bound control, while the moved-out
    // entries still name the key-ups to send.
    const std::vector<Held> held = std::exchange(held_, {});
    apply();
    for (const Held& h : held) {
        // The stick reaches no listener as a key, so there is no key-up to send for it.
        if (h.name == kStickSource) continue;
        const auto pad =
            std::find_if(std::begin(kPad), std::end(kPad), [&h](const PadName& name) { return h.name == name.source; });
        // A name that is not a pad source is a key, held under the name listeners know.
        if (pad == std::end(kPad))
            notify(h.name, false);
        else if (pad->keyName != nullptr)
            notify(pad->keyName, false);
    }
}

// The same input pressed twice (a missed release) counts once; pressed again
// while its quick release waits, it simply stays held.
void KeyboardControls::press(const std::string& source, Target target)
{
    const auto known =
        std::find_if(held_.begin(), held_.end(), [&source](const Held& h) { return sameKey(h.name, source.c_str()); });
    // The entry keeps its place in held_, so a repeated key-down does not take the lead: with
    // Left, then Right down, another Left leaves the joystick going right.
    if (known != held_.end() && known->target == target) {
        known->releaseWaiting = false;
        return;
    }
    // The stick crossing to the other side within a step is a new press.
    if (known != held_.end()) held_.erase(known);
    // The two false values are stepped and releaseWaiting. Going in at the back makes this the
    // latest input, the one apply() lets win.
    held_.push_back({source, target, false, false, Director::instance().isPaused()});
    apply();
}

void KeyboardControls::release(const std::string& source)
{
    const std::size_t before = held_.size();
    std::erase_if(held_, [&source](Held& h) {
        if (!sameKey(h.name, source.c_str())) return false;
        // An input that a step has seen, or that went down during a pause, goes at once. Any other
        // is only marked, which leaves the size unchanged, so apply() is skipped and the control
        // stays held for the coming step.
        if (h.stepped || h.whilePaused) return true;
        h.releaseWaiting = true;
        return false;
    });
    if (held_.size() != before) apply();
}

bool KeyboardControls::setTable(const KeyboardControlsTable& table)
{
    if (!table.check().accepted()) return false;
    // Tested before releaseAll(), so setting the same table again does not drop the keys being
    // held.
    if (table == table_) return true;
    // Each held entry carries the target it got from the old table; kept past the change, it would
    // go on driving that control.
    releaseAll();
    table_ = table;
    return true;
}

void KeyboardControls::stepFinished()
{
    const std::size_t before = held_.size();
    // Waiting releases go first; what remains is then marked as seen, so its own release will take
    // effect immediately.
    std::erase_if(held_, [](const Held& h) { return h.releaseWaiting; });
    for (Held& h : held_)
        h.stepped = true;
    if (held_.size() != before) apply();
}

// The joystick goes the way of the latest direction input still held; a
// button is held while any of its inputs is.
void KeyboardControls::apply()
{
    // held_ is in press order, so the last direction found wins: Left then Right gives 1, and once
    // Right is removed the same loop gives -1.
    int direction = 0;
    bool roles[3] = {};
    for (const Held& h : held_) {
        if (h.target == Target::Left) direction = -1;
        if (h.target == Target::Right) direction = 1;
        // Relies on None, Left and Right lying below Primary in the enum.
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
