// Sways down, up or sideways across the field on the diagonal zigzag, 25
// points a second with 25 points to either side; four hits destroy it, and
// it may drop a power-up.
#pragma once

#include "enemies/Enemy.h"

class Splish : public Enemy {
  public:
    static eng::RefPtr<Splish> create();
    Splish();

    void placeOnScreen() override;
};
