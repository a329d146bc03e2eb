// Opacity ramps from the opacity at start: FadeIn ends at 255, FadeOut at 0,
// FadeTo at the given value. Values are rounded to the nearest step.
#pragma once

#include "actions/Action.h"

#include <cstdint>

namespace eng {

class FadeTo : public ActionInterval {
  public:
    static RefPtr<FadeTo> create(float d, std::uint8_t opacity);
    bool init(float d, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    std::uint8_t end_ = 255;
    std::uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
  public:
    static RefPtr<FadeIn> create(float d);
};

class FadeOut : public FadeTo {
  public:
    static RefPtr<FadeOut> create(float d);
};

} // namespace eng
