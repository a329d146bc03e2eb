// The chasers' move: it never ends by itself; each step it carries its node
// straight towards its goal at a fixed speed and stops on the goal. A new
// aim changes the goal of the running move instead of starting a new one,
// so the chase moves on every step: a move started during a step first
// advances on the next, and restarting one at every aim would lose a step
// of motion each time.
#pragma once

#include "actions/Action.h"
#include "core/Geometry.h"

class ChaseMove : public eng::Action {
  public:
    // `speed` in points per second.
    static eng::RefPtr<ChaseMove> create(float speed, eng::Vec2 goal);
    bool init(float speed, eng::Vec2 goal);

    void setGoal(eng::Vec2 goal) { goal_ = goal; }
    [[nodiscard]] eng::Vec2 getGoal() const { return goal_; }

    [[nodiscard]] bool isDone() const override { return false; }
    void step(float dt) override;

  private:
    float speed_ = 0;
    eng::Vec2 goal_;
};
