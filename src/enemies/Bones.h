// The straight shooter with the slow pair of shots: it crosses the field in a
// straight line at 30 points a second and every 2 s fires two slow shots
// 1.5 s apart straight ahead, in its direction of travel. Also launched by a
// boss.
#pragma once

#include "enemies/StraightShooter.h"

class Bones : public StraightShooter {
  public:
    static eng::RefPtr<Bones> create();
    Bones();
};
