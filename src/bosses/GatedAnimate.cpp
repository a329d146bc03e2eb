/*
 * Wraps an animation in callbacks that decide whether it may touch the sprite. One gate blocks
 * whole updates, the other only the last frame, and a third callback reports the start and the
 * stop.
 */
#include "bosses/GatedAnimate.h"

#include "render/Sprite.h"

eng::RefPtr<GatedAnimate> GatedAnimate::create(eng::Animation* animation, Gates gates)
{
    return eng::createWithInit<GatedAnimate>(animation, std::move(gates));
}

bool GatedAnimate::init(eng::Animation* animation, Gates gates)
{
    gates_ = std::move(gates);
    return eng::Animate::init(animation);
}

void GatedAnimate::startWithTarget(eng::Node* target)
{
    // Reported before the base class starts, and withdrawn only after it has stopped, so the
    // report covers the whole playing.
    if (gates_.playing) gates_.playing(true);
    eng::Animate::startWithTarget(target);
}

void GatedAnimate::stop()
{
    eng::Animate::stop();
    if (gates_.playing) gates_.playing(false);
}

void GatedAnimate::update(float t)
{
    if (gates_.setsFrames && !gates_.setsFrames()) return;
    auto* sprite = dynamic_cast<eng::Sprite*>(getTarget());
    // Holds its own reference, since the update below may replace the sprite's frame.
    const eng::RefPtr<eng::SpriteFrame> before(sprite ? sprite->getDisplayFrame() : nullptr);
    eng::Animate::update(t);
    const std::vector<eng::RefPtr<eng::SpriteFrame>>& frames = getAnimation()->getFrames();
    if (!sprite || !before || frames.empty() || !gates_.showsLastFrame) return;
    // With three frames and the gate shut, the third is swapped back for the one shown before it.
    if (sprite->isFrameDisplayed(frames.back().get()) && !gates_.showsLastFrame())
        sprite->setDisplayFrame(before.get());
}
