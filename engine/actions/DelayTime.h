// Does nothing for its duration; the spacer of sequences.
#pragma once

#include "actions/Action.h"

namespace eng {

class DelayTime : public ActionInterval {
  public:
    static RefPtr<DelayTime> create(float d);
    bool init(float d) { return initWithDuration(d); }
};

} // namespace eng
