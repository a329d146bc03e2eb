/*
 * Turns finger events from the platform into calls on registered delegates and remembers which
 * handlers claimed each finger. A began asks the handlers in turn and stores the registration
 * numbers of those that accept; later moves, ends and cancels go to those numbers. Callbacks may
 * add or remove delegates, so during a dispatch removals are only marked and additions wait in a
 * separate list. A depth counter tells when the outermost dispatch is over, and settling then
 * applies both.
 */
#include "input/TouchDispatcher.h"

#include "input/InputFilter.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

bool before(int priorityA, std::uint64_t orderA, int priorityB, std::uint64_t orderB)
{
    // Lower priority first, then earlier registration: priority -1 with order 7 precedes priority
    // 0 with order 2, which precedes priority 0 with order 5.
    return priorityA != priorityB ? priorityA < priorityB : orderA < orderB;
}

} // namespace

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    for (const std::vector<Handler>* list : {&handlers_, &pending_}) {
        for (const Handler& h : *list) {
            // A handler marked removed doesn't count, so a delegate removed during a dispatch can
            // be added again at once, under a new number.
            if (h.delegate == delegate && !h.removed) return true;
        }
    }
    return false;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (delegate == nullptr || isRegistered(delegate)) return;
    Handler handler{delegate, priority, swallowsTouches, order_++, false};
    // Inserting now would shift the indexes that a running loop is walking.
    if (dispatching_ > 0)
        pending_.push_back(handler);
    else
        insertSorted(handler);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    // Only marked here, since a dispatch may be walking the list; settle() erases it, at once when
    // no dispatch is running.
    for (Handler& h : handlers_) {
        if (h.delegate == delegate) h.removed = true;
    }
    std::erase_if(pending_, [delegate](const Handler& h) { return h.delegate == delegate; });
    settle();
}

void TouchDispatcher::removeAllDelegates()
{
    for (Handler& h : handlers_)
        h.removed = true;
    pending_.clear();
    // Fingers stay in touches_, so their later moves and ends are still tracked but reach nobody.
    claims_.clear();
    settle();
}

void TouchDispatcher::insertSorted(const Handler& handler)
{
    // Stops at the first handler that the new one must precede. With priorities -1, 0, 0, 5, a new
    // 0 goes in at index 3, after its equals, because its number is higher.
    const auto at = std::find_if(handlers_.begin(), handlers_.end(), [&handler](const Handler& h) {
        return before(handler.priority, handler.order, h.priority, h.order);
    });
    handlers_.insert(at, handler);
}

// Outside a dispatch: drops removed handlers and their claims, and files the
// handlers added during the dispatch in their place.
void TouchDispatcher::settle()
{
    if (dispatching_ > 0) return;
    std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
    // Runs after the erase, so a number no longer in the list counts as inactive and its claim
    // goes.
    for (auto& [finger, orders] : claims_) {
        std::erase_if(orders, [this](std::uint64_t order) { return findActive(order) == nullptr; });
    }
    for (const Handler& h : std::exchange(pending_, {}))
        insertSorted(h);
}

TouchDelegate* TouchDispatcher::findActive(std::uint64_t order) const
{
    for (const Handler& h : handlers_) {
        // Numbers are unique, so the first match decides. Pending handlers needn't be searched:
        // they haven't been asked yet and hold no claims.
        if (h.order == order) return h.removed ? nullptr : h.delegate;
    }
    return nullptr;
}

// Indexes into handlers_: by priority; within one, the delegates that measure
// the finger's distance first, nearest first, then the others in order.
std::vector<std::size_t> TouchDispatcher::askingOrder(const Touch& touch) const
{
    struct Entry {
        std::size_t index;
        bool measured;
        float distance;
    };
    std::vector<Entry> entries;
    entries.reserve(handlers_.size());
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        // A removed handler's delegate may already be gone, so it is not called; its entry stays
        // and touchBegan skips it.
        const std::optional<float> distance =
            handlers_[i].removed ? std::nullopt : handlers_[i].delegate->touchDistance(touch);
        entries.push_back({i, distance.has_value(), distance.value_or(0)});
    }
    // The sort is stable, so ties keep registration order. In one priority, A without a distance,
    // B at 12 and C at 5 are asked as C, B, A.
    std::stable_sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
        const int pa = handlers_[a.index].priority, pb = handlers_[b.index].priority;
        if (pa != pb) return pa < pb;
        if (a.measured != b.measured) return a.measured;
        return a.measured && a.distance < b.distance;
    });
    std::vector<std::size_t> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries)
        order.push_back(entry.index);
    return order;
}

// Handlers added by a callback first see the next finger; handlers removed
// by one are skipped from then on. Walking by index is safe because the list
// only changes in settle().
void TouchDispatcher::touchBegan(int id, Vec2 location)
{
    // A finger taken by the filter goes no further: the observer doesn't hear of it and no state
    // changes.
    if (filter_ != nullptr && filter_->takesTouch(InputObserver::TouchPhase::Began, id, location)) return;
    if (observer_ != nullptr) observer_->onTouch(InputObserver::TouchPhase::Began, id, location);
    // Its end never came (not reported: the began above brings it back).
    if (touches_.count(id) != 0) finish(id, touches_[id].location, &TouchDelegate::onTouchCancelled);
    Touch touch{id, location, location};
    // Recorded even if nobody claims the finger.
    touches_[id] = touch;
    std::vector<std::uint64_t> claimed;
    ++dispatching_;
    for (const std::size_t i : askingOrder(touch)) {
        // A copy made at its turn, so it shows a removal by an earlier callback.
        const Handler h = handlers_[i];
        if (h.removed || !h.delegate->onTouchBegan(touch)) continue;
        claimed.push_back(h.order);
        if (h.swallows) break;
    }
    --dispatching_;
    // Stored before settle(), which then drops the claim of a handler that was removed after
    // accepting.
    if (!claimed.empty()) claims_[id] = std::move(claimed);
    settle();
}

void TouchDispatcher::touchMoved(int id, Vec2 location)
{
    if (filter_ != nullptr && filter_->takesTouch(InputObserver::TouchPhase::Moved, id, location)) return;
    if (observer_ != nullptr) observer_->onTouch(InputObserver::TouchPhase::Moved, id, location);
    const auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.previousLocation = it->second.location;
    it->second.location = location;
    const auto claim = claims_.find(id);
    if (claim == claims_.end()) return;
    // A copy, because a callback may end the finger and erase its entry.
    const Touch touch = it->second;
    deliver(claim->second, touch, &TouchDelegate::onTouchMoved);
    if (!touch.isMouse()) offerSlide(id, touch);
}

// The first group among the finger's claimants is the one it may slide in.
void TouchDispatcher::offerSlide(int id, Touch touch)
{
    const auto claim = claims_.find(id);
    if (claim == claims_.end()) return;
    // Copied because the callbacks below may change the claims.
    const std::vector<std::uint64_t> holders = claim->second;
    int group = 0;
    for (const std::uint64_t order : holders) {
        const TouchDelegate* delegate = findActive(order);
        if (delegate != nullptr && delegate->slideGroup() != 0) {
            group = delegate->slideGroup();
            break;
        }
    }
    if (group == 0) return;
    std::vector<std::uint64_t> joined;
    ++dispatching_;
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        const Handler h = handlers_[i];
        if (h.removed || h.delegate->slideGroup() != group) continue;
        if (std::find(holders.begin(), holders.end(), h.order) != holders.end()) continue;
        // Several handlers may join on one move, swallowing or not. They are added after the loop
        // and get onTouchMoved from the next move on.
        if (h.delegate->onTouchSlidIn(touch)) joined.push_back(h.order);
    }
    --dispatching_;
    // A callback may have ended the finger or dropped its claims meanwhile.
    const auto still = claims_.find(id);
    if (still != claims_.end() && touches_.count(id) != 0)
        still->second.insert(still->second.end(), joined.begin(), joined.end());
    settle();
}

void TouchDispatcher::touchEnded(int id, Vec2 location)
{
    if (filter_ != nullptr && filter_->takesTouch(InputObserver::TouchPhase::Ended, id, location)) return;
    if (observer_ != nullptr) observer_->onTouch(InputObserver::TouchPhase::Ended, id, location);
    finish(id, location, &TouchDelegate::onTouchEnded);
}

void TouchDispatcher::touchCancelled(int id, Vec2 location)
{
    if (filter_ != nullptr && filter_->takesTouch(InputObserver::TouchPhase::Cancelled, id, location)) return;
    if (observer_ != nullptr) observer_->onTouch(InputObserver::TouchPhase::Cancelled, id, location);
    finish(id, location, &TouchDelegate::onTouchCancelled);
}

void TouchDispatcher::finish(int id, Vec2 location, void (TouchDelegate::*call)(Touch&))
{
    const auto it = touches_.find(id);
    // An end or cancel for a finger not down, such as a second end, does nothing more.
    if (it == touches_.end()) return;
    Touch touch = it->second;
    touch.previousLocation = touch.location;
    touch.location = location;
    // Finger and claims are forgotten before the callbacks run, so a callback that begins the same
    // id again starts afresh.
    touches_.erase(it);
    const auto claim = claims_.find(id);
    if (claim == claims_.end()) return;
    const std::vector<std::uint64_t> orders = std::move(claim->second);
    claims_.erase(claim);
    deliver(orders, touch, call);
}

// `orders` is a copy: callbacks may change the claims.
void TouchDispatcher::deliver(std::vector<std::uint64_t> orders, Touch touch, void (TouchDelegate::*call)(Touch&))
{
    ++dispatching_;
    for (const std::uint64_t order : orders) {
        // Looked up again for each number, so a handler removed by an earlier callback is skipped.
        if (TouchDelegate* delegate = findActive(order)) (delegate->*call)(touch);
    }
    --dispatching_;
    settle();
}

} // namespace eng
