// An on-screen joystick, centred on its position (create's rect gives the
// position and the content size; the joystick radius starts at half the
// width). In d-pad mode its velocity snaps to one of numberOfDirections unit
// vectors (at least 2; 2 directions: left (-1, 0) or right (1, 0), and (0, 0)
// straight above or below the centre); otherwise it is the stick's offset
// over the joystick radius, at most 1 long. Within the dead radius, or
// untouched (with auto-centring, on by default), it is (0, 0); without
// auto-centring it keeps its last value after release. Switching d-pad mode
// on sets the dead radius to kDPadDeadRadius: set the radius afterwards.
//
// It takes the first finger that goes down within joystickRadius of its
// centre (measured in its parent's space) and follows that finger only.
// While running it is a swallowing touch delegate of priority
// kControlTouchPriority (input/ControlTouch.h).
// Keyboard and gamepad can hold it to the left or right (setHeldDirection);
// a held direction overrides the finger.
#pragma once

#include "core/Node.h"
#include "input/TouchDelegate.h"

namespace eng {

class VirtualJoystick : public Node, public TouchDelegate {
  public:
    static constexpr float kDPadDeadRadius = 10.0f;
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
    // Where the thumb sits, from the centre: the finger's offset, kept within
    // joystickRadius - thumbRadius.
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
    static constexpr int kNoFinger = -1;
    void updateVelocity(Vec2 local);
    void liftFinger(const Touch& touch);
    void centre();
    bool dpad_ = false, autoCenter_ = true;
    int directions_ = 4;
    float deadRadius_ = 0, joystickRadius_ = 0, thumbRadius_ = 0;
    Vec2 stick_, touchVelocity_;
    int held_ = 0;
    int finger_ = kNoFinger; // the finger steering it
};

} // namespace eng
