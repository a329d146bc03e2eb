// Easing: the inner action runs over the same duration with its progress
// bent. For rate r: EaseIn t^r (slow start), EaseOut t^(1/r) (slow end),
// EaseInOut (2t)^r / 2 for the first half and 1 - (2 - 2t)^r / 2 for the
// second. Every curve starts at 0 and ends at 1 exactly. create() returns
// null for a missing inner action or a rate that is not above 0.
#pragma once

#include "actions/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
  public:
    bool init(ActionInterval* inner, float rate);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    [[nodiscard]] virtual float ease(float t) const = 0;
    float rate_ = 1;

  private:
    RefPtr<ActionInterval> inner_;
};

class EaseIn : public ActionEase {
  public:
    static RefPtr<EaseIn> create(ActionInterval* inner, float rate);

  protected:
    [[nodiscard]] float ease(float t) const override;
};

class EaseOut : public ActionEase {
  public:
    static RefPtr<EaseOut> create(ActionInterval* inner, float rate);

  protected:
    [[nodiscard]] float ease(float t) const override;
};

class EaseInOut : public ActionEase {
  public:
    static RefPtr<EaseInOut> create(ActionInterval* inner, float rate);

  protected:
    [[nodiscard]] float ease(float t) const override;
};

} // namespace eng
