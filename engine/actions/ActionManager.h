// Runs every node's actions, one step at a time; owned by the Scheduler.
//
// Actions step in the order they were run. An action run while update() is
// going takes its first step in the next update(). A finished or stopped
// action is stopped at once but its entry (holding the target and the
// action) is only dropped at the end of update() (removeAllActions outside
// update() drops them at once), so neither dies inside a callback that
// stops it.
#pragma once

#include "actions/Action.h"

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

    std::vector<Entry> entries_;
    int depth_ = 0;
    bool hasRemoved_ = false;
};

} // namespace eng
