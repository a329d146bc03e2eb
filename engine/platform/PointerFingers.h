// Turns the page's pointers into the touch dispatcher's fingers, as the
// desktop does for SDL's: the mouse is finger 0, each touch or pen pointer
// gets the lowest free id from 1 up while it is down, so several fingers at
// once keep apart and ids stay small. Locations are output pixels, y up.
#pragma once

#include "core/Geometry.h"
#include "input/TouchDispatcher.h"

#include <map>

namespace eng {

class PointerFingers {
  public:
    explicit PointerFingers(TouchDispatcher& touches) : touches_(touches) {}

    // A pointer already down (its release was lost) is cancelled first.
    void down(int pointer, bool mouse, Vec2 location);
    // Ignored for pointers that are not down.
    void move(int pointer, Vec2 location);
    void up(int pointer, Vec2 location);
    void cancel(int pointer);
    // Cancels every finger (the page was hidden: their releases may never come).
    void releaseAll();
    [[nodiscard]] std::size_t fingersDown() const { return fingers_.size(); }

  private:
    struct Finger {
        int id;
        Vec2 location;
    };
    [[nodiscard]] int freeId(bool mouse) const;

    TouchDispatcher& touches_;
    std::map<int, Finger> fingers_; // by the page's pointer id
};

} // namespace eng
