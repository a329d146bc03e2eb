// An on-screen button, centred on its position (create's rect gives the
// position and the content size).
//
// It is held while a finger that went down on it is within the radius of its
// centre, or while a key holds it (setHeld). On a holdable button a finger
// that goes down and up before the director's next step (a quick tap or
// click) holds it through that step, so the tap is seen. A press is the moment it becomes
// held by a finger going down or by a key: sliding a finger back onto it
// holds it again but is no press.
//   toggleable          getActive() is the toggle state, flipped by each press;
//   holdable            getActive() is true exactly while held;
//   neither             getActive() is true once after a press: the read
//                       clears it.
// getValue() is the toggle state of a toggleable button, else the held state.
//
// It takes every finger that goes down within its radius (measured in its
// parent's space) while it is visible. While running it is a swallowing touch
// delegate of priority kControlTouchPriority (input/ControlTouch.h); leaving
// the screen lets go of every finger and key.
//
// Buttons given one slide group (setSlideGroup, not 0) pass a finger between
// them: a finger that went down on one and slides onto another presses and
// holds that one as if it had gone down there (fire and thrust side by
// side), and the first holds it again when it slides back. The mouse drags
// and never slides.
#pragma once

#include "core/Node.h"
#include "input/TouchDelegate.h"

#include <cstdint>
#include <vector>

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
    [[nodiscard]] bool isHoldable() const { return holdable_; }
    [[nodiscard]] bool isToggleable() const { return toggleable_; }
    void setSlideGroup(int group) { slideGroup_ = group; }
    [[nodiscard]] int slideGroup() const override { return slideGroup_; }
    [[nodiscard]] bool getActive() const;
    [[nodiscard]] bool getValue() const { return toggleable_ ? value_ : isHeld(); }
    [[nodiscard]] bool isHeld() const;
    // A key or gamepad button pressing or releasing it.
    void setHeld(bool held);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    bool onTouchSlidIn(Touch& touch) override;

  private:
    [[nodiscard]] bool within(const Touch& touch) const;
    void lift(const Touch& touch);
    void holdChanged(bool wasHeld, bool pressing);
    void press();
    float radius_ = kDefaultRadius;
    bool holdable_ = false, toggleable_ = false;
    int slideGroup_ = 0;
    mutable bool active_ = false; // a press not read yet (neither holdable nor toggleable)
    bool value_ = false;
    std::vector<int> fingers_;   // fingers that went down on it
    std::vector<int> fingersOn_; // those of them now within the radius
    bool keyHeld_ = false;
    static constexpr std::uint64_t kNoTap = ~std::uint64_t(0);
    std::uint64_t downStep_ = kNoTap; // Director step count when a finger last went down
    std::uint64_t tapStep_ = kNoTap;  // held through the step with this count
};

} // namespace eng
