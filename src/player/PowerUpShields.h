// The Shields power-up (tag 50300 when dropped): +25 shields, at most 100.
#pragma once

#include "player/PowerUp.h"

class PowerUpShields : public PowerUp {
  public:
    static constexpr int kTag = 50300;
    static constexpr const char* kPicture = "Power-Up-Shields-0.png";

    static eng::RefPtr<PowerUpShields> create();

  private:
    template <class T, class... Args> friend eng::RefPtr<T> eng::createWithInit(Args&&... args);
    PowerUpShields();
};
