#include "actions/ActionManager.h"

#include "core/Node.h"

#include <algorithm>

namespace eng {

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    const RefPtr<Action> keep(action); // the old entry may hold the only reference
    removeAction(action);
    action->startWithTarget(target);
    entries_.push_back(std::make_unique<Entry>(Entry{RefPtr(target), keep, paused, false}));
    Entry* entry = entries_.back().get();
    byTarget_[target].push_back(entry);
    byAction_[action] = entry;
    ++target->actionCount_;
}

const std::vector<ActionManager::Entry*>* ActionManager::runningIn(const Node* target) const
{
    if (target == nullptr || target->actionCount_ == 0) return nullptr;
    const auto found = byTarget_.find(target);
    return found != byTarget_.end() ? &found->second : nullptr;
}

// stop() may run game code (a sprite's setVisible override, say); the entry
// leaves the running lists first so that nothing sees it as running any more.
void ActionManager::markRemoved(Entry& entry)
{
    entry.removed = true;
    hasRemoved_ = true;
    Node* target = entry.target.get();
    --target->actionCount_;
    const auto byAction = byAction_.find(entry.action.get());
    if (byAction != byAction_.end() && byAction->second == &entry) byAction_.erase(byAction);
    if (const auto byTarget = byTarget_.find(target); byTarget != byTarget_.end()) {
        std::vector<Entry*>& list = byTarget->second;
        list.erase(std::find(list.begin(), list.end(), &entry));
        if (list.empty()) byTarget_.erase(byTarget);
    }
    const RefPtr<Action> action = entry.action;
    action->stop();
}

void ActionManager::removeAction(Action* action)
{
    if (const auto found = byAction_.find(action); found != byAction_.end()) markRemoved(*found->second);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    const std::vector<Entry*>* list = runningIn(target);
    if (list == nullptr) return;
    const auto found =
        std::find_if(list->begin(), list->end(), [tag](const Entry* e) { return e->action->getTag() == tag; });
    if (found != list->end()) markRemoved(**found);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    // Stopping an action may run code that starts others on the target;
    // those join the end of the list and are stopped too.
    while (const std::vector<Entry*>* list = runningIn(target))
        markRemoved(*list->front());
}

void ActionManager::removeAllActions()
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]->removed) markRemoved(*entries_[i]);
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
    const std::vector<Entry*>* list = runningIn(target);
    if (list == nullptr) return nullptr;
    for (const Entry* e : *list) {
        if (e->action->getTag() == tag) return e->action.get();
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    return target != nullptr ? target->actionCount_ : 0;
}

// Only running entries matter: stopped ones never step again.
void ActionManager::pauseTarget(Node* target)
{
    if (const std::vector<Entry*>* list = runningIn(target)) {
        for (Entry* e : *list)
            e->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target)
{
    if (const std::vector<Entry*>* list = runningIn(target)) {
        for (Entry* e : *list)
            e->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const std::vector<Entry*>* list = runningIn(target);
    return list != nullptr && std::any_of(list->begin(), list->end(), [](const Entry* e) { return e->paused; });
}

// Entries added since beginTick() (or, outside a tick, by callbacks of this
// update) sit past `count` and wait for the next update. Each Entry stays in
// place (unique_ptr) and is only freed by the purge.
void ActionManager::update(float dt)
{
    ++depth_;
    const std::size_t count = inTick_ ? tickCount_ : entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.removed || entry.paused) continue;
        const RefPtr<Action> action = entry.action;
        const RefPtr<Node> target = entry.target; // alive until the step returns
        action->step(dt);
        if (!entry.removed && action->isDone()) markRemoved(entry);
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
    std::vector<std::unique_ptr<Entry>> dead;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->removed) {
            dead.push_back(std::move(entries_[i]));
        } else if (kept++ != i) {
            entries_[kept - 1] = std::move(entries_[i]);
        }
    }
    entries_.resize(kept);
}

} // namespace eng
