/*
 * Supplies the collision test and the animation actions that the ship and the power-ups share. The
 * test rules out distant pairs by their boxes before paying for a pixel comparison in the level's
 * render target. The action builders answer null for a missing animation, so a caller checks the
 * result before running it.
 */
#include "player/PlayField.h"

#include "actions/Actions.h"
#include "objects/CollisionDetection.h"
#include "objects/HitField.h"

namespace PlayField {

bool touches(GameCharacter& self, GameCharacter& other)
{
    eng::Node* parent = self.getParent();
    if (parent == nullptr) return false;
    // Boxes apart never touch: the common case asks no more.
    if (!self.boundingBox().intersectsRect(other.boundingBox())) return false;
    return CollisionDetection::GetInstance()->areTheSpritesColliding(&self, &other, true,
                                                                     HitField::detectionGridOf(parent));
}

eng::RefPtr<eng::FiniteTimeAction> playOnce(eng::Animation* animation)
{
    if (animation == nullptr) return nullptr;
    return eng::Animate::create(animation);
}

eng::RefPtr<eng::Action> playForever(eng::Animation* animation)
{
    // A zero-length pass gives the endless repeat nothing to advance over, so it counts as no
    // animation.
    if (animation == nullptr || animation->getDuration() <= 0) return nullptr;
    return eng::RepeatForever::create(eng::Animate::create(animation).get());
}

void playThenHide(eng::Node& node, eng::Animation* animation)
{
    if (eng::RefPtr<eng::FiniteTimeAction> once = playOnce(animation)) {
        node.runAction(eng::Sequence::create({once.get(), eng::Hide::create().get()}).get());
    } else {
        node.runAction(eng::Hide::create().get());
    }
}

void removeFromLevel(eng::Node& object)
{
    object.setVisible(false);
    object.removeFromParent(true);
}

} // namespace PlayField
