// Actions that act once, on their first step: show, hide, remove the target
// from its parent.
#pragma once

#include "actions/Action.h"

namespace eng {

class Show : public ActionInstant {
  public:
    static RefPtr<Show> create();
    bool init() { return true; }
    void update(float t) override;
};

class Hide : public ActionInstant {
  public:
    static RefPtr<Hide> create();
    bool init() { return true; }
    void update(float t) override;
};

// Removing with clean-up stops this action too; the action manager keeps
// both alive until the step that ran it returns.
class RemoveSelf : public ActionInstant {
  public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;

  private:
    bool cleanup_ = true;
};

} // namespace eng
