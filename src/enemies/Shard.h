// The shard: hunts the ship like the drill, starting a little closer to
// the edge it enters from; four shots or one touch of the ship destroy it.
#pragma once

#include "enemies/ChasingEnemy.h"

class Shard : public ChasingEnemy {
  public:
    static eng::RefPtr<Shard> create();
    Shard();
};
