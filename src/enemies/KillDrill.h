// The drill: hunts the ship from the moment it enters, at 50 points per
// second; four shots or one touch of the ship destroy it.
#pragma once

#include "enemies/ChasingEnemy.h"

class KillDrill : public ChasingEnemy {
  public:
    static eng::RefPtr<KillDrill> create();
    KillDrill();
};
