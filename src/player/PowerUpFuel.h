// The Fuel power-up (tag 50200 when dropped): +25 fuel, at most 100.
#pragma once

#include "player/PowerUp.h"

class PowerUpFuel : public PowerUp {
  public:
    static constexpr int kTag = 50200;
    static constexpr const char* kPicture = "Power-Up-Fuel-0.png";

    static eng::RefPtr<PowerUpFuel> create();

  private:
    template <class T, class... Args> friend eng::RefPtr<T> eng::createWithInit(Args&&... args);
    PowerUpFuel();
};
