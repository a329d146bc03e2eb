// Rotations in degrees, positive clockwise.
// RotateTo turns the shorter way round (from 350 to 10 it turns +20) and ends
// on the asked angle exactly; RotateBy adds its delta to the start angle.
#pragma once

#include "actions/Action.h"

namespace eng {

class RotateTo : public ActionInterval {
  public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float end_ = 0;
    float start_ = 0;
    float delta_ = 0; // in (-180, 180]
};

class RotateBy : public ActionInterval {
  public:
    static RefPtr<RotateBy> create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float delta_ = 0;
    float start_ = 0;
};

} // namespace eng
