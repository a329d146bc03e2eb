// Blinks `times` times over the duration: the duration is cut into `times`
// equal slices, and in each slice the node shows the opposite of its
// starting visibility for the first half and its starting visibility for the
// second. At the end, or when stopped early, the starting visibility is
// restored.
#pragma once

#include "actions/Action.h"

namespace eng {

class Blink : public ActionInterval {
  public:
    static RefPtr<Blink> create(float duration, unsigned times);
    bool init(float duration, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    unsigned times_ = 0;
    bool startVisible_ = true;
};

} // namespace eng
