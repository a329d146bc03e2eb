// Hands fingers to touch delegates in order of priority (lower first; equal
// priorities in order of registration). Several fingers can be down at once.
// A delegate that claims a finger and swallows keeps it from the delegates
// after it. Delegates are borrowed: each removes itself before it dies.
// Adding or removing delegates while dispatching is safe.
#pragma once

#include "input/TouchDelegate.h"

#include <cstdint>
#include <map>
#include <vector>

namespace eng {

class TouchDispatcher {
public:
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();

    // Platform entry points. Locations in world space (pixels, y up).
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        std::uint64_t order;
        bool removed;
    };
    std::vector<Handler> handlers_;
    std::map<int, Touch> touches_;
    std::map<int, std::vector<TouchDelegate*>> claims_;
    std::uint64_t order_ = 0;
};

} // namespace eng
