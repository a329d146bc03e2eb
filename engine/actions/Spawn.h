// Runs its actions together, all started at once; its duration is the
// longest of theirs. Each part gets update(1) exactly once, when its own
// duration has passed, and is stopped then. Null parts are left out.
#pragma once

#include "actions/Action.h"

#include <initializer_list>
#include <vector>

namespace eng {

class Spawn : public ActionInterval {
  public:
    static RefPtr<Spawn> create(std::initializer_list<FiniteTimeAction*> actions);
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    bool init(const std::vector<RefPtr<FiniteTimeAction>>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };
    std::vector<Part> parts_;
    double total_ = 0;
};

} // namespace eng
