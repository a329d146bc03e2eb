// An on-screen joystick. In d-pad mode its velocity snaps to one of
// numberOfDirections unit vectors (2 directions: left (-1, 0) or right (1, 0));
// within the dead radius, or untouched (with auto-centring), it is (0, 0).
// It takes fingers that go down within joystickRadius of its centre.
// Keyboard and gamepad can hold it to the left or right (setHeldDirection).
#pragma once

#include "core/Node.h"
#include "input/TouchDelegate.h"

namespace eng {

class VirtualJoystick : public Node, public TouchDelegate {
public:
    static RefPtr<VirtualJoystick> create(Rect rect);
    bool init(Rect rect);

    void setIsDPad(bool dpad);
    void setNumberOfDirections(int n);
    void setDeadRadius(float r);
    void setJoystickRadius(float r);
    void setThumbRadius(float r);
    void setAutoCenter(bool autoCenter);
    [[nodiscard]] bool isDPad() const { return dpad_; }
    [[nodiscard]] float getJoystickRadius() const { return joystickRadius_; }
    [[nodiscard]] Vec2 getVelocity() const;
    [[nodiscard]] Vec2 getStickPosition() const { return stick_; }
    // -1 left, +1 right, 0 none: a key or gamepad holding the stick.
    void setHeldDirection(int direction);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

private:
    void updateVelocity(Vec2 local);
    bool dpad_ = false, autoCenter_ = true;
    int directions_ = 4;
    float deadRadius_ = 0, joystickRadius_ = 0, thumbRadius_ = 0;
    Vec2 stick_, touchVelocity_;
    int held_ = 0;
};

} // namespace eng
