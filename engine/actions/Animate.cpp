/*
 * Turns progress into a frame index and sets that frame on the sprite. startWithTarget notes the
 * frame on show, step refreshes the duration that update multiplies by, and stop can put the noted
 * frame back.
 */
#include "actions/Animate.h"

#include "render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

RefPtr<Animate> Animate::create(Animation* animation) { return createWithInit<Animate>(animation); }

bool Animate::init(Animation* animation)
{
    if (!animation) return false;
    animation_ = RefPtr(animation);
    return initWithDuration(currentDuration());
}

float Animate::currentDuration() const
{
    const unsigned loops = std::max(1u, animation_->getLoops());
    return animation_->getDuration() * float(loops);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    duration_ = currentDuration();
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = RefPtr(sprite_ ? sprite_->getDisplayFrame() : nullptr);
    anyShown_ = false;
}

void Animate::stop()
{
    if (sprite_ && originalFrame_ && animation_->getRestoreOriginalFrame())
        sprite_->setDisplayFrame(originalFrame_.get());
    // Cleared so that a second stop cannot restore the frame again.
    sprite_ = nullptr;
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::step(float dt)
{
    duration_ = currentDuration();
    ActionInterval::step(dt);
}

void Animate::update(float t)
{
    const std::vector<RefPtr<SpriteFrame>>& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const std::size_t count = frames.size();
    const double delay = animation_->getDelayPerUnit();
    const double pass = delay * double(count);
    const double loops = std::max(1u, animation_->getLoops());
    // The last frame stands at the end, for a zero delay and past the final loop.
    std::size_t index = count - 1;
    if (t < 1 && pass > 0) {
        // With 4 frames of 0.25 s and 2 loops, t = 0.625 is 1.25 s: loop 1, 0.25 s in, frame 1.
        // The tolerance keeps a time rounded just short of a boundary from showing the previous
        // frame.
        const double now = std::max(0.0, double(t) * double(duration_)) + timeTolerance(duration_);
        const double loop = std::floor(now / pass);
        if (loop < loops) index = std::min(count - 1, std::size_t((now - loop * pass) / delay));
    }
    if (anyShown_ && index == shown_) return;
    anyShown_ = true;
    shown_ = index;
    sprite_->setDisplayFrame(frames[index].get());
}

} // namespace eng
