// The straight shooter with the quick double shot: it crosses the field in a
// straight line at 30 points a second and every 2 s fires two shots 0.25 s
// apart straight ahead, in its direction of travel.
#pragma once

#include "enemies/StraightShooter.h"

class Brainchild : public StraightShooter {
  public:
    static eng::RefPtr<Brainchild> create();
    Brainchild();
};
