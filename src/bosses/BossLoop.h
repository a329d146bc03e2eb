// A boss's attack loop as one action: actions that each repeat without end,
// run side by side (the travel animation beside the sequence of legs, waits
// and weapon calls). It never ends; stopping it stops every part.
#pragma once

#include "actions/Action.h"
#include "actions/Actions.h"
#include "bosses/BossWaypoints.h"
#include "render/Animation.h"

#include <vector>

class BossLoop : public eng::Action {
  public:
    // Null parts and parts that take no time are left out; null when none is left.
    static eng::RefPtr<BossLoop> create(const std::vector<eng::RefPtr<eng::ActionInterval>>& parts);
    bool init(const std::vector<eng::RefPtr<eng::ActionInterval>>& parts);

    void startWithTarget(eng::Node* target) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override { return false; }
    void step(float dt) override;

  private:
    std::vector<eng::RefPtr<eng::RepeatForever>> parts_;
};

// Writes the legs of a loop over the waypoint grid. Each leg is a move to a
// waypoint eased in with rate 1.5, lasting the distance from the previous
// leg's waypoint (the start point for the first) divided by the leg's speed
// in points per second.
class BossLoopBuilder {
  public:
    static constexpr float kEaseRate = 1.5f;

    BossLoopBuilder(const BossWaypoints& grid, Waypoint start);

    BossLoopBuilder& leg(Waypoint to, float speed);
    // A leg run together with `alongside` (left out when null); the step lasts
    // as long as the longer of the two.
    BossLoopBuilder& leg(Waypoint to, float speed, eng::FiniteTimeAction* alongside);
    BossLoopBuilder& wait(float seconds);
    // A call to one of the boss's own methods (not kept alive by the loop).
    template <class T, class C> BossLoopBuilder& call(T* target, void (C::*fn)())
    {
        return then(eng::CallFunc::create(target, fn).get());
    }
    // Any other finite action, run in its turn between the legs.
    BossLoopBuilder& then(eng::FiniteTimeAction* action);

    // The legs repeated without end, beside the travel animation repeated
    // without end (left out when null).
    eng::RefPtr<BossLoop> build(eng::Animation* travelAnim) const;
    // The same beside `travel`, one playing of the travel animation.
    eng::RefPtr<BossLoop> buildBeside(eng::ActionInterval* travel) const;

  private:
    const BossWaypoints& grid_;
    eng::Vec2 from_;
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> steps_;
};
