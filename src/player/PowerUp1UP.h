// The 1UP power-up (tag 50500 when dropped): one more life (unless 9 are held) and the 1UP points picture.
#pragma once

#include "player/PowerUp.h"

class PowerUp1UP : public PowerUp {
  public:
    static constexpr int kTag = 50500;
    static constexpr const char* kPicture = "Power-Up-1UP-0.png";

    static eng::RefPtr<PowerUp1UP> create();

  private:
    template <class T, class... Args> friend eng::RefPtr<T> eng::createWithInit(Args&&... args);
    PowerUp1UP();
};
