// An Animate that holds the frame it shows while its animation's loop count
// is 0, for the rest of its time, instead of playing the frames once. A boss
// that is hit while it opens up freezes in its opening this way.
#pragma once

#include "actions/Animate.h"

class FreezableAnimate : public eng::Animate {
  public:
    // Null when the animation is missing.
    static eng::RefPtr<FreezableAnimate> create(eng::Animation* animation);

    void update(float t) override;
};
