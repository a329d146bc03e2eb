// Scaling: ScaleTo goes from the scale at start to the given x/y scale,
// ScaleBy to the start scale times the given factors. Ends exactly there.
#pragma once

#include "actions/Action.h"

namespace eng {

class ScaleTo : public ActionInterval {
  public:
    static RefPtr<ScaleTo> create(float duration, float s);
    static RefPtr<ScaleTo> create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 end_;
    Vec2 start_;
};

class ScaleBy : public ActionInterval {
  public:
    static RefPtr<ScaleBy> create(float duration, float s);
    static RefPtr<ScaleBy> create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 factor_;
    Vec2 start_;
    Vec2 end_;
};

} // namespace eng
