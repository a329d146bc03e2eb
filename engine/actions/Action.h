// Base classes of timed actions.
//
// An action runs on one target node at a time. The node's runAction() hands
// it to the scheduler's action manager, which calls step(dt) once per game
// step until isDone(); then the action is stopped and released. Running an
// action again (after it finished or was stopped) restarts it from its
// beginning. Durations are seconds; elapsed time is kept in double precision
// and an interval action is done once its elapsed time is within
// timeTolerance(duration) of its duration, so that 60 steps of 1/60 s make
// exactly 1.0 s: a 1.0 s action started before step 1 ends on step 60 with
// update(1), exactly on its end state.
//
// Composite actions (sequence, spawn, repeat, ease) pass update(t) on to
// their parts and start each part when its time begins. A part may call back
// into the game (CallFunc), which may stop or restart the composite itself;
// the composite notices through runs() and returns at once.
//
// An Action runs on one target at a time: running it again elsewhere stops
// the first run.
#pragma once

#include "core/Node.h"
#include "core/Ref.h"

namespace eng {

// Seconds of rounding allowed when comparing summed float steps with a
// duration: 1 microsecond, widened to float resolution for long durations.
[[nodiscard]] inline double timeTolerance(double duration) { return 1e-6 + duration * 1.2e-7; }

class Action : public Ref {
  public:
    virtual void startWithTarget(Node* target);
    virtual void stop();
    [[nodiscard]] virtual bool isDone() const;
    virtual void step(float dt);
    // t is the progress 0..1 (instant actions get 1).
    virtual void update(float t);

    [[nodiscard]] Node* getTarget() const { return target_; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Counts starts and stops; unchanged across a call means the action was
    // neither stopped nor restarted during it.
    [[nodiscard]] unsigned runs() const { return runs_; }

  protected:
    Node* target_ = nullptr; // borrowed: the action manager keeps the target alive
    int tag_ = kNoTag;

  private:
    unsigned runs_ = 0;
};

class FiniteTimeAction : public Action {
  public:
    [[nodiscard]] float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

  protected:
    float duration_ = 0;
};

// Spreads update(t) over its duration.
class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    [[nodiscard]] bool isDone() const override;
    void step(float dt) override;
    [[nodiscard]] double getElapsed() const { return elapsed_; }

  protected:
    double elapsed_ = 0; // seconds since start
};

// Does its work in update(1) on its first step and is then done.
class ActionInstant : public FiniteTimeAction {
  public:
    [[nodiscard]] bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

  private:
    bool done_ = false;
};

} // namespace eng
