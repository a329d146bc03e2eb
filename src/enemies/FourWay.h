// The armoured turret with the fast cross-shaped volley: it crosses the
// field in a straight line at 20 points a second, and every 3.5 s stops,
// turns 45 degrees, opens, fires four shots outwards, stays open (and
// vulnerable) for 1 s, closes and travels on. Shots that hit it closed are
// refused; open, each hit costs 30 health.
#pragma once

#include "enemies/ArmouredTurret.h"

class FourWay : public ArmouredTurret {
  public:
    static eng::RefPtr<FourWay> create();
    FourWay();

  protected:
    // Closed, a shot is refused and the closed picture shown again.
    bool acceptsHit() override;
};
