/*
 * Runs a bomb that follows a zigzag until its first accepted hit, then counts down and bursts.
 * acceptsHit() lets one hit through, startCountdown() swaps the path for the countdown animation,
 * and the callback at its end leads through death() to shoot(). shoot() launches the burst and
 * only then enters the dead state.
 */
#include "enemies/TickTock.h"

#include "actions/Actions.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyWeapon.h"
#include "manager/GameManager.h"

namespace {

// Each shot starts 10 points off the centre towards the corner it flies to.
struct BurstShot {
    int tag;
    eng::Vec2 offset;
};
constexpr BurstShot kBurst[] = {
    {11510, {10, 10}},   // up-right
    {11520, {10, -10}},  // down-right
    {11530, {-10, -10}}, // down-left
    {11540, {-10, 10}},  // up-left
};

// Half the box beyond the top, bottom and right edges, 10 points more on the left.
const EnemyPlacement::EdgeGaps kEntryGaps{EdgeGap{1, 0, 0}, EdgeGap{1, 0, 0}, EdgeGap{1, 10, 0}, EdgeGap{1, 0, 0}};

} // namespace

eng::RefPtr<TickTock> TickTock::create() { return eng::createWithInit<TickTock>(); }

TickTock::TickTock() : Enemy(findEnemyProfile(kObjectTypeTickTock)) {}

void TickTock::initAnimations()
{
    Enemy::initAnimations();
    setCountdownAnim(loadPlistForAnimationWithName("countdownAnim", "ticktock").get());
}

void TickTock::placeOnScreen()
{
    setTravelSequence(EnemyPlacement::diagonalPath(getPositionTag(), animationAlongMove()).get());
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize, kEntryGaps);
}

void TickTock::startCountdown()
{
    stopAllActions();
    runAction(eng::Sequence::create({EnemyPlacement::playOnce(countdownAnim.get()).get(),
                                     eng::CallFunc::create(this, &TickTock::death).get()})
                  .get());
}

void TickTock::death() { shoot(); }

void TickTock::shoot()
{
    const eng::Vec2 at = getPosition();
    GameManager::sharedGameManager()->playSoundEffect("SFX_GLASS_BREAK");
    // A bomb at (100, 200) starts its shots at (110, 210), (110, 190), (90, 190) and (90, 210).
    for (const BurstShot& s : kBurst)
        EnemyWeapon::launch(getParent(), s.tag, 0, at + s.offset);
    changeState(kStateDead);
}

bool TickTock::acceptsHit()
{
    if (!armed) return false;
    // Nothing in this class arms the bomb again, so a second hit cannot restart the countdown.
    armed = false;
    return true;
}
