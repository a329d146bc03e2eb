// Lets the keyboard and a gamepad drive the on-screen controls, so that
// holding a key behaves exactly like holding a finger on the control.
//
//   Left / A, Right / D, gamepad d-pad or left stick -> the bound joystick
//   Z / Space, gamepad A                              -> the Primary button
//   X / Up, gamepad B                                 -> the Secondary button
//   P / Escape, gamepad Start                         -> the Start button
//
// Controls bind themselves while they are on screen and unbind when they go.
// Every key also goes to the key listeners (menus that answer the keyboard).
// Key names are SDL key names: "Left", "Right", "Up", "Down", "Return",
// "Space", "Escape", "Z", "X", "A", "D", "P".
#pragma once

#include "input/VirtualButton.h"
#include "input/VirtualJoystick.h"

#include <string>
#include <vector>

namespace eng {

enum class ButtonRole { Primary, Secondary, Start };
enum class GamepadButton { A, B, Start, DPadLeft, DPadRight, DPadUp, DPadDown };

class KeyListener {
public:
    virtual ~KeyListener() = default;
    virtual void onKeyDown(const std::string& keyName) { (void)keyName; }
    virtual void onKeyUp(const std::string& keyName) { (void)keyName; }
};

class KeyboardControls {
public:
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
    // Left stick x in -1..1; beyond +-0.5 holds the joystick that way.
    void gamepadStickX(float x);
    // Releases everything held (focus lost).
    void releaseAll();

private:
    void applyDirection();
    VirtualJoystick* joystick_ = nullptr;
    VirtualButton* buttons_[3] = {};
    int keysLeft_ = 0, keysRight_ = 0;
    int heldRole_[3] = {};
    float stickX_ = 0;
    std::vector<KeyListener*> listeners_;
};

} // namespace eng
