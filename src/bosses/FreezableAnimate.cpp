/*
 * Checks the animation's loop count at every update, so setting it to 0 takes effect mid-play.
 */
#include "bosses/FreezableAnimate.h"

eng::RefPtr<FreezableAnimate> FreezableAnimate::create(eng::Animation* animation)
{
    return eng::createWithInit<FreezableAnimate>(animation);
}

void FreezableAnimate::update(float t)
{
    if (getAnimation()->getLoops() == 0) return;
    eng::Animate::update(t);
}
