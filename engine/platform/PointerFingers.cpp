/*
 * Keeps a table from page pointer to finger and reports each change to the touch dispatcher. A
 * press claims an id, a move updates the stored location, and the release and cancel paths drop
 * the entry before they report it, so a callback that comes back here finds the finger already
 * gone.
 */
#include "platform/PointerFingers.h"

#include <utility>

namespace eng {

int PointerFingers::freeId(bool mouse) const
{
    if (mouse) return kMouseFinger;
    const auto taken = [this](int id) {
        for (const auto& [pointer, finger] : fingers_) {
            if (finger.id == id) return true;
        }
        return false;
    };
    int id = 1;
    // With ids 1 and 3 held, the next touch gets 2.
    while (taken(id))
        ++id;
    return id;
}

void PointerFingers::down(int pointer, bool mouse, Vec2 location)
{
    // Cancelled before an id is chosen, so the pointer's old id is free again.
    cancel(pointer);
    const int id = freeId(mouse);
    // A second mouse pointer (there is one finger 0) replaces the first.
    for (auto it = fingers_.begin(); it != fingers_.end(); ++it) {
        if (it->second.id == id) {
            touches_.touchCancelled(id, it->second.location);
            fingers_.erase(it);
            break;
        }
    }
    fingers_[pointer] = {id, location};
    touches_.touchBegan(id, location);
}

void PointerFingers::move(int pointer, Vec2 location)
{
    const auto it = fingers_.find(pointer);
    if (it == fingers_.end()) return;
    it->second.location = location;
    touches_.touchMoved(it->second.id, location);
}

void PointerFingers::up(int pointer, Vec2 location)
{
    const auto it = fingers_.find(pointer);
    if (it == fingers_.end()) return;
    const int id = it->second.id;
    fingers_.erase(it);
    touches_.touchEnded(id, location);
}

void PointerFingers::cancel(int pointer)
{
    const auto it = fingers_.find(pointer);
    if (it == fingers_.end()) return;
    const Finger finger = it->second;
    fingers_.erase(it);
    touches_.touchCancelled(finger.id, finger.location);
}

void PointerFingers::releaseAll()
{
    // Emptied first, so the loop walks a local map that callbacks cannot change.
    const auto fingers = std::exchange(fingers_, {});
    for (const auto& [pointer, finger] : fingers)
        touches_.touchCancelled(finger.id, finger.location);
}

} // namespace eng
