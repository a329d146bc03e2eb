// Small helpers the player-side classes share: the pixel collision test
// against the level's render target, timers that restart cleanly, and
// actions built from animations that may be absent.
#pragma once

#include "actions/Action.h"
#include "objects/GameCharacter.h"
#include "render/Animation.h"

namespace PlayField {

// The pixel test of `self` against `other` in the render target of the
// level (tag 51 of self's parent); false without a parent.
bool touches(GameCharacter& self, GameCharacter& other);

// One pass of the animation, or null when there is no animation.
eng::RefPtr<eng::FiniteTimeAction> playOnce(eng::Animation* animation);
// The animation without end, or null when there is no animation.
eng::RefPtr<eng::Action> playForever(eng::Animation* animation);

// Runs the animation once (when there is one), then hides the node.
void playThenHide(eng::Node& node, eng::Animation* animation);

// A one-shot step `seconds` from now; a pending run of the same step is
// dropped first, so the step runs once per scheduling. The callback cancels
// its own timer when it runs.
template <class T> void restartTimer(T& node, void (T::*fn)(float), float seconds)
{
    node.unschedule(fn);
    node.schedule(fn, seconds);
}

// Hides the object and removes it from its parent with clean-up.
void removeFromLevel(eng::Node& object);

} // namespace PlayField
