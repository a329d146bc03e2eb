// Lets the keyboard and a gamepad drive the on-screen controls, so that
// holding a key behaves exactly like holding a finger on the control. Which
// keys and buttons drive which control is a KeyboardControlsTable (the
// defaults until the game sets another); the left stick always turns the
// joystick.
//
// Whoever shows the controls binds them while they are on screen; a control
// leaving the screen unbinds itself. Binding a control while its keys are
// down holds it at once.
//
// Two inputs for the same control count as one: it stays held until the
// last of them is released. With inputs for both Left and Right down, the
// one pressed most recently wins; releasing it gives the joystick back to
// the other side.
//
// A press and release that both arrive before the next step (a quick tap)
// still hold the control for that one step: the release waits until the
// director calls stepFinished(). Key listeners hear the release at once.
// A tap made while the game clock stands still (a menu over the paused game
// answers it) is not held over: the menu has heard it, and the play that
// the menu may resume in that very frame must not see it as well.
//
// Every key also goes to the key listeners (menus that answer the keyboard),
// bound or not, and so do mouse movements; gamepad buttons reach them as keys: A "Return", B and Start
// "Escape", the d-pad "Left", "Right", "Up", "Down", whatever they drive
// (the other buttons reach no listener). releaseAll() sends the listeners a
// key-up for each key still down.
// Key names are SDL key names, compared without regard to case: "Left",
// "Right", "Up", "Down", "Return", "Space", "Escape", "Z", "X", "A", "D", "P".
#pragma once

#include "input/KeyboardControlsTable.h"
#include "input/VirtualButton.h"
#include "input/VirtualJoystick.h"

#include <string>
#include <vector>

namespace eng {

enum class ButtonRole { Primary, Secondary, Start };

class InputObserver;
class InputFilter;

class KeyListener {
  public:
    virtual ~KeyListener() = default;
    virtual void onKeyDown(const std::string& keyName) { (void)keyName; }
    virtual void onKeyUp(const std::string& keyName) { (void)keyName; }
    // The mouse moved, with or without a button down (world space), so a
    // menu can move its focus to the button under it.
    virtual void onPointerMoved(Vec2 world) { (void)world; }
    // A gamepad button went down, before any key name it reaches menus
    // under (a screen that binds buttons asks for the button itself).
    virtual void onGamepadButton(GamepadButton button) { (void)button; }
};

class KeyboardControls {
  public:
    using Target = ControlTarget;
    enum class Device { None, Keyboard, Gamepad }; // None: no key or button yet this run

    static KeyboardControls& instance();

    void bindJoystick(VirtualJoystick* joystick);
    void bindButton(ButtonRole role, VirtualButton* button);
    // Removes every binding to this control (joystick or button).
    void unbind(const Node* control);
    void addListener(KeyListener* listener);
    void removeListener(KeyListener* listener);

    void keyDown(const std::string& keyName);
    void keyUp(const std::string& keyName);
    void gamepadButton(GamepadButton button, bool down);
    // The mouse moved (world space); goes to the listeners.
    void pointerMoved(Vec2 world);
    // Left stick x in -1..1; beyond +-0.5 holds the joystick that way.
    void gamepadStickX(float x);
    // Releases everything held (focus lost), quick taps included.
    void releaseAll();
    // A step has read the controls: releases that waited for it take effect.
    void stepFinished();
    // Hears every input above (borrowed; null for none).
    void setObserver(InputObserver* observer) { observer_ = observer; }
    // Sees the same calls first and may take them (borrowed; null for none).
    void setFilter(InputFilter* filter) { filter_ = filter; }
    [[nodiscard]] InputFilter* getFilter() const { return filter_; }

    // Takes a usable table (see KeyboardControlsTable::check) and lets go of
    // everything held under the old one; refuses any other and keeps the
    // table it has.
    bool setTable(const KeyboardControlsTable& table);
    [[nodiscard]] const KeyboardControlsTable& table() const { return table_; }
    // What a key drives under the current table (menus ask it for Start).
    [[nodiscard]] Target targetOfKey(const std::string& keyName) const { return table_.targetOfKey(keyName); }
    // The key name a gamepad button reaches listeners under, or null.
    static const char* menuKeyOf(GamepadButton button);
    // Where the last key or gamepad button came from (prompts name its keys).
    [[nodiscard]] Device lastDevice() const { return lastDevice_; }

  private:
    // A key or gamepad input that is down.
    struct Held {
        std::string name;
        Target target;
        bool stepped = false;        // a step has run while it was held
        bool releaseWaiting = false; // released before any step saw it
        bool whilePaused = false;    // went down while the game clock stood still
    };
    void press(const std::string& source, Target target);
    void release(const std::string& source);
    void apply();
    void notify(const std::string& keyName, bool down);

    VirtualJoystick* joystick_ = nullptr; // borrowed while bound
    VirtualButton* buttons_[3] = {};      // by ButtonRole, borrowed while bound
    std::vector<Held> held_;              // in the order they went down
    std::vector<KeyListener*> listeners_;
    InputObserver* observer_ = nullptr;
    InputFilter* filter_ = nullptr;
    KeyboardControlsTable table_ = KeyboardControlsTable::defaults();
    Device lastDevice_ = Device::None;
};

} // namespace eng
