// Moves: the position goes from where it is when the action starts to the
// end point (MoveTo) or by a delta (MoveBy), as start + (end - start) * t.
// At t = 1 the position is the end point exactly, so relative moves run one
// after another (or repeated) add up without drift.
#pragma once

#include "actions/Action.h"

namespace eng {

class MoveTo : public ActionInterval {
  public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    bool init(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 end_;
    Vec2 start_;
};

class MoveBy : public ActionInterval {
  public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 delta_;
    Vec2 start_;
};

} // namespace eng
