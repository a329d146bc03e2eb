/*
 * Sends an enemy along one straight line and leaves a BubbleBug behind when it is shot down.
 * placeOnScreen() has to run before travelMove(), because it stores the exit point that the move
 * heads for. The released bug takes over the scout's position, position tag and play events.
 */
#include "enemies/Scout.h"

#include "enemies/BubbleBug.h"
#include "enemies/EnemyPlacement.h"
#include "render/SpriteFrameCache.h"

namespace {

constexpr float kSpeed = 20; // points per second
constexpr int kBubbleBugZOrder = 10;

} // namespace

eng::RefPtr<Scout> Scout::create() { return eng::createWithInit<Scout>(); }

Scout::Scout() : Enemy(findEnemyProfile(kObjectTypeScout)) {}

void Scout::placeOnScreen()
{
    exitPoint = EnemyPlacement::placeStraight(*this, getPositionTag(), getOffsetTag(), screenSize);
}

eng::RefPtr<eng::Action> Scout::travelMove()
{
    return EnemyPlacement::straightMove(getPosition(), exitPoint, kSpeed,
                                        EnemyPlacement::playOnce(animationAlongMove()).get());
}

void Scout::releaseOnDeath()
{
    eng::Node* level = getParent();
    eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("BubbleBug-1.png");
    // Without a parent there is no level to join, and without the frame the bug would have no
    // picture.
    if (!level || !frame) return;
    eng::RefPtr<BubbleBug> bug = BubbleBug::create();
    if (!bug) return;
    bug->setTexture(frame->getTexture());
    bug->setDisplayFrame(frame);
    bug->setPositionTag(getPositionTag());
    bug->setPosition(getPosition());
    bug->setCharacterHealth(BubbleBug::kReleasedHealth);
    bug->setPlayEvents(getPlayEvents());
    bug->changeState(kStateSpawning);
    level->addChild(bug.get(), kBubbleBugZOrder, BubbleBug::kReleasedTag);
}
