// Repeat runs its inner action `times` times, restarting it for each pass;
// its duration is `times` inner durations, and the time left over at the
// end of a pass carries into the next. RepeatForever never ends.
//
// Run on its own, a Repeat counts its passes from its own elapsed time in
// double precision, with the rounding allowance of one pass: a count as
// large as 2^32 - 1 (in effect for ever) changes passes exactly on time.
// Inside a composite it follows the progress it is given.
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
    [[nodiscard]] bool isDone() const override { return pass_ >= times_; }
    void step(float dt) override;
    void update(float t) override;

  private:
    // Runs the passes up to `now` seconds from the start (all of them at the end).
    void advanceTo(double now, bool atEnd);

    RefPtr<FiniteTimeAction> inner_;
    double total_ = 0; // seconds: the inner duration times the count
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
