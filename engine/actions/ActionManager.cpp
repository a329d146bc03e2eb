#include "actions/ActionManager.h"

#include "core/Node.h"

namespace eng {

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    const RefPtr<Action> keep(action); // the old entry may hold the only reference
    removeAction(action);
    action->startWithTarget(target);
    entries_.push_back({RefPtr(target), keep, paused, false});
    ++target->actionCount_;
}

// stop() may run game code (a sprite's setVisible override, say); the entry
// is marked first so that nothing sees it as running any more.
void ActionManager::markRemoved(Entry& entry)
{
    entry.removed = true;
    hasRemoved_ = true;
    --entry.target->actionCount_;
    const RefPtr<Action> action = entry.action;
    action->stop();
}

void ActionManager::removeAction(Action* action)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed && entries_[i].action.get() == action) {
            markRemoved(entries_[i]);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (target == nullptr || target->actionCount_ == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.removed && e.target.get() == target && e.action->getTag() == tag) {
            markRemoved(e);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (target == nullptr) return;
    // Stopping an action may run code that starts others on the target;
    // those are stopped too, as the full walk always did.
    for (std::size_t i = 0; i < entries_.size() && target->actionCount_ != 0; ++i) {
        if (!entries_[i].removed && entries_[i].target.get() == target) markRemoved(entries_[i]);
    }
}

void ActionManager::removeAllActions()
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed) markRemoved(entries_[i]);
    }
    if (depth_ == 0 && !inTick_) purgeRemoved();
}

void ActionManager::beginTick()
{
    inTick_ = true;
    tickCount_ = entries_.size();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (target == nullptr || target->actionCount_ == 0) return nullptr;
    for (const Entry& e : entries_) {
        if (!e.removed && e.target.get() == target && e.action->getTag() == tag) return e.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    return target != nullptr ? target->actionCount_ : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    for (Entry& e : entries_) {
        if (e.target.get() == target) e.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target)
{
    for (Entry& e : entries_) {
        if (e.target.get() == target) e.paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    if (target == nullptr || target->actionCount_ == 0) return false;
    for (const Entry& e : entries_) {
        if (!e.removed && e.paused && e.target.get() == target) return true;
    }
    return false;
}

// Entries added since beginTick() (or, outside a tick, by callbacks of this
// update) sit past `count` and wait for the next update. Entries are indexed
// afresh after every call because additions may move the vector.
void ActionManager::update(float dt)
{
    ++depth_;
    const std::size_t count = inTick_ ? tickCount_ : entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].paused) continue;
        const RefPtr<Action> action = entries_[i].action;
        const RefPtr<Node> target = entries_[i].target; // alive until the step returns
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) markRemoved(entries_[i]);
    }
    --depth_;
    if (depth_ > 0) return;
    inTick_ = false;
    if (hasRemoved_) purgeRemoved();
}

// entries_ is whole again before the dropped entries (and maybe their
// targets) are destroyed, so destructors may call back in.
void ActionManager::purgeRemoved()
{
    hasRemoved_ = false;
    std::vector<Entry> dead;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) {
            dead.push_back(std::move(entries_[i]));
        } else if (kept++ != i) {
            entries_[kept - 1] = std::move(entries_[i]);
        }
    }
    entries_.resize(kept);
}

} // namespace eng
