// Repeat runs its inner action `times` times, restarting it for each pass;
// its duration is `times` inner durations, and the time left over at the
// end of a pass carries into the next. RepeatForever never ends.
//
// RepeatForever is not a finite-time action, so it cannot be put into a
// sequence, spawn or repeat; run it on its own.
#pragma once

#include "actions/Action.h"

namespace eng {

class Repeat : public ActionInterval {
  public:
    static RefPtr<Repeat> create(FiniteTimeAction* inner, unsigned times);
    bool init(FiniteTimeAction* inner, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned pass_ = 0; // passes finished
    bool passStarted_ = false;
};

class RepeatForever : public Action {
  public:
    static RefPtr<RepeatForever> create(ActionInterval* inner);
    bool init(ActionInterval* inner);

    void startWithTarget(Node* target) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override { return false; }
    void step(float dt) override;

  private:
    RefPtr<ActionInterval> inner_;
};

} // namespace eng
