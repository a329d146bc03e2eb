// Runs every node's actions, one step at a time; owned by the Scheduler.
//
// Actions step in the order they were run. Between beginTick() and the end
// of the next update() (one scheduler tick), newly run actions wait: they
// take their first step in the next tick. A finished or stopped
// action is stopped at once but its entry (holding the target and the
// action) is only dropped at the end of update() (removeAllActions outside
// update() drops them at once), so neither dies inside a callback that
// stops it. Each node's running actions are also listed by node (in the
// order they were run) and each running action maps to its entry, so
// questions about one node or one action never walk every action.
#pragma once

#include "actions/Action.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class ActionManager {
  public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;
    // Stops every action of every target (Director::reset).
    void removeAllActions();
    // Marks the actions present now as the ones the next update() steps.
    void beginTick();
    void update(float dt);

  private:
    struct Entry {
        RefPtr<Node> target;
        RefPtr<Action> action;
        bool paused = false;
        bool removed = false;
    };
    void markRemoved(Entry& entry);
    void purgeRemoved();
    [[nodiscard]] const std::vector<Entry*>* runningIn(const Node* target) const;

    // unique_ptr keeps each Entry in place for the lists below while
    // callbacks grow this one.
    std::vector<std::unique_ptr<Entry>> entries_;
    // The entries not yet stopped, by target in order of running, and by action.
    std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;
    std::unordered_map<const Action*, Entry*> byAction_;
    std::size_t tickCount_ = 0; // entries present at beginTick()
    int depth_ = 0;
    bool inTick_ = false; // entries must keep their places until update() ends
    bool hasRemoved_ = false;
};

} // namespace eng
