// Hands fingers to touch delegates in order of priority (lower first; equal
// priorities in order of registration, except that delegates measuring a
// finger's distance come first, nearest first; TouchDelegate::touchDistance).
// Several fingers can be down at once.
// A delegate that claims a finger and swallows keeps it from the delegates
// after it. Delegates are borrowed: each removes itself before it dies.
// Adding or removing delegates while dispatching is safe: a delegate added
// by a callback first sees the next finger, one removed by a callback gets
// nothing more (not even the rest of the current event). Adding a delegate
// that is already registered does nothing. A finger id that begins again
// before it ended first cancels the old finger. A touch finger that moves
// after its claimants saw the move is offered to the other delegates of
// their slide group (TouchDelegate::slideGroup), in order; the mouse drags
// and never slides.
#pragma once

#include "input/InputObserver.h"
#include "input/TouchDelegate.h"

#include <cstdint>
#include <map>
#include <vector>

namespace eng {

class InputFilter;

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
    // Hears every call of the four above (borrowed; null for none).
    void setObserver(InputObserver* observer) { observer_ = observer; }
    // Sees the same calls first and may take them (borrowed; null for none).
    void setFilter(InputFilter* filter) { filter_ = filter; }
    [[nodiscard]] InputFilter* getFilter() const { return filter_; }

  private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        std::uint64_t order; // registration number, unique
        bool removed;
    };
    [[nodiscard]] bool isRegistered(const TouchDelegate* delegate) const;
    [[nodiscard]] TouchDelegate* findActive(std::uint64_t order) const;
    void insertSorted(const Handler& handler);
    void settle();
    [[nodiscard]] std::vector<std::size_t> askingOrder(const Touch& touch) const;
    void offerSlide(int id, Touch touch);
    void finish(int id, Vec2 location, void (TouchDelegate::*call)(Touch&));
    void deliver(std::vector<std::uint64_t> orders, Touch touch, void (TouchDelegate::*call)(Touch&));

    std::vector<Handler> handlers_; // by priority, then order; changed only outside a dispatch
    std::vector<Handler> pending_;  // added while dispatching
    std::map<int, Touch> touches_;  // fingers down
    // Per finger, the registration numbers of the handlers that claimed it,
    // so a delegate removed and added again does not inherit old fingers.
    std::map<int, std::vector<std::uint64_t>> claims_;
    std::uint64_t order_ = 0;
    int dispatching_ = 0; // nesting depth of callbacks under way
    InputObserver* observer_ = nullptr;
    InputFilter* filter_ = nullptr;
};

} // namespace eng
