/*
 * Builds the frame list that an animation plays, holding a reference to each frame.
 */
#include "render/Animation.h"

namespace eng {

RefPtr<Animation> Animation::create() { return RefPtr<Animation>(new Animation()); }

RefPtr<Animation> Animation::createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames, float delay)
{
    RefPtr<Animation> animation = create();
    for (const RefPtr<SpriteFrame>& frame : frames)
        animation->addSpriteFrame(frame.get());
    animation->setDelayPerUnit(delay);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    // Null frames are dropped and take no time: three entries with one null at 0.1 s last 0.2 s.
    if (frame != nullptr) frames_.emplace_back(frame);
}

} // namespace eng
