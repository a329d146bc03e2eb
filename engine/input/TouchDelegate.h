// Receiver of single-finger touch events (see TouchDispatcher).
#pragma once

#include "input/Touch.h"

#include <optional>

namespace eng {

class TouchDelegate {
  public:
    virtual ~TouchDelegate() = default;
    // Return true to claim the finger: its moves, end and cancel come here.
    virtual bool onTouchBegan(Touch& touch)
    {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(Touch& touch) { (void)touch; }
    virtual void onTouchEnded(Touch& touch) { (void)touch; }
    virtual void onTouchCancelled(Touch& touch) { (void)touch; }

    // How far the finger lies from what this delegate would take it for (a
    // target whose touch area is larger than its picture), or nothing for a
    // delegate that does not measure. Among delegates of one priority, those
    // that measure are asked first, nearest first.
    [[nodiscard]] virtual std::optional<float> touchDistance(const Touch& touch) const
    {
        (void)touch;
        return std::nullopt;
    }

    // Delegates of one slide group (any number but 0) pass fingers between
    // them: a finger that one of them claimed and that moves is offered to
    // the others of its group that do not hold it yet. One that returns true
    // holds the finger from then on as if it had claimed it at the start.
    [[nodiscard]] virtual int slideGroup() const { return 0; }
    virtual bool onTouchSlidIn(Touch& touch)
    {
        (void)touch;
        return false;
    }
};

} // namespace eng
