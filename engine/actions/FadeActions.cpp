/*
 * Blends linearly from the opacity read at start to end_; FadeIn and FadeOut just fix the end
 * value.
 */
#include "actions/FadeActions.h"

#include <cmath>

namespace eng {

RefPtr<FadeTo> FadeTo::create(float d, std::uint8_t opacity) { return createWithInit<FadeTo>(d, opacity); }

bool FadeTo::init(float d, std::uint8_t opacity)
{
    end_ = opacity;
    return initWithDuration(d);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!target_) return;
    if (t >= 1) {
        target_->setOpacity(end_);
        return;
    }
    const float o = float(start_) + (float(end_) - float(start_)) * t;
    // Clamped before narrowing, since a value outside 0..255 would wrap in the byte. Fading 255 to
    // 0, t = 0.5 gives 127.5, rounded to 128.
    target_->setOpacity(std::uint8_t(std::lround(std::fmin(std::fmax(o, 0.0f), 255.0f))));
}

RefPtr<FadeIn> FadeIn::create(float d) { return createWithInit<FadeIn>(d, std::uint8_t(255)); }

RefPtr<FadeOut> FadeOut::create(float d) { return createWithInit<FadeOut>(d, std::uint8_t(0)); }

} // namespace eng
