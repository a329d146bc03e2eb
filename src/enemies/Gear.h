// The heavier armoured turret: it crosses the field in a straight line at 20
// points a second, and every 3.5 s stops, turns 45 degrees, opens, fires four
// slow, hard-hitting shots outwards, stays open (and vulnerable) for 1 s,
// closes and travels on. Shots that hit it closed are refused; open, each
// hit is a single damage step of 15.
#pragma once

#include "enemies/ArmouredTurret.h"

class Gear : public ArmouredTurret {
  public:
    static eng::RefPtr<Gear> create();
    Gear();
};
