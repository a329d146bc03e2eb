// Base classes of timed actions.
//
// An action runs on one target node at a time. The node's runAction() hands
// it to the scheduler's action manager, which calls step(dt) once per game
// step until isDone(); then the action is stopped and released. Running an
// action again (after it finished or was stopped) restarts it from its
// beginning. Durations are seconds; elapsed time is kept in double precision
// so that 60 steps of 1/60 s make exactly 1.0 s.
#pragma once

#include "core/Node.h"
#include "core/Ref.h"

namespace eng {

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

protected:
    Node* target_ = nullptr; // borrowed: the action manager keeps the target alive
    int tag_ = kNoTag;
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
    double elapsed_ = 0;
    bool firstTick_ = true;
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
