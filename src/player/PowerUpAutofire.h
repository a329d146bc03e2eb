// The Autofire power-up (tag 50400 when dropped): automatic fire until the next lost ship.
#pragma once

#include "player/PowerUp.h"

class PowerUpAutofire : public PowerUp {
  public:
    static constexpr int kTag = 50400;
    static constexpr const char* kPicture = "Power-Up-Autofire-0.png";

    static eng::RefPtr<PowerUpAutofire> create();

  private:
    template <class T, class... Args> friend eng::RefPtr<T> eng::createWithInit(Args&&... args);
    PowerUpAutofire();
};
