// Runs every node's actions, one step at a time; owned by the Scheduler.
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
    void update(float dt);

private:
    struct Entry {
        RefPtr<Node> target;
        RefPtr<Action> action;
        bool paused = false;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    int depth_ = 0;
};

} // namespace eng
