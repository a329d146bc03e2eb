// Runs its actions one after another; its duration is the sum of theirs.
//
// Each part is started when its time begins (so a relative move starts from
// where the previous part left the target) and gets update(1) exactly once
// when its time ends, even when one big step jumps over several parts: a
// CallFunc in a sequence fires exactly once. Null parts are left out.
#pragma once

#include "actions/Action.h"

#include <initializer_list>
#include <vector>

namespace eng {

class Sequence : public ActionInterval {
  public:
    static RefPtr<Sequence> create(std::initializer_list<FiniteTimeAction*> actions);
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    bool init(const std::vector<RefPtr<FiniteTimeAction>>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_; // seconds from the start to the end of each part
    double total_ = 0;
    std::size_t current_ = 0; // first part not yet finished
    bool currentStarted_ = false;
};

} // namespace eng
