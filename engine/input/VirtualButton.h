// An on-screen button. A holdable button is active exactly while a finger
// (or a key bound to it) is on it; otherwise it is active for one read after
// a press. A toggleable button flips its active state on each press.
// It takes fingers that go down within radius of its centre.
#pragma once

#include "core/Node.h"
#include "input/TouchDelegate.h"

namespace eng {

class VirtualButton : public Node, public TouchDelegate {
public:
    static constexpr float kDefaultRadius = 32.0f;
    static RefPtr<VirtualButton> create(Rect rect);
    bool init(Rect rect);

    void setRadius(float r) { radius_ = r; }
    [[nodiscard]] float getRadius() const { return radius_; }
    void setIsHoldable(bool h) { holdable_ = h; }
    void setIsToggleable(bool t) { toggleable_ = t; }
    [[nodiscard]] bool getActive() const;
    [[nodiscard]] bool getValue() const { return value_; }
    // A key or gamepad button pressing or releasing it.
    void setHeld(bool held);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

private:
    void press();
    void releasePress();
    float radius_ = kDefaultRadius;
    bool holdable_ = false, toggleable_ = false;
    mutable bool active_ = false;
    bool value_ = false;
    int fingers_ = 0;
    bool keyHeld_ = false;
};

} // namespace eng
