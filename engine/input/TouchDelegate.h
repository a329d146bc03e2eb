// Receiver of single-finger touch events (see TouchDispatcher).
#pragma once

#include "input/Touch.h"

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
};

} // namespace eng
