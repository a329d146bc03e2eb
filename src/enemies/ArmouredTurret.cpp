/*
 * Alternates between a straight flight and a volley fired at a standstill. A repeating timer
 * breaks off the flight and runs the volley, and going back to the travelling state plans a new
 * move from the present position to the same destination, so the interruptions do not bend the
 * path.
 */
#include "enemies/ArmouredTurret.h"

#include "enemies/EnemyPlacement.h"

void ArmouredTurret::initAnimations()
{
    Enemy::initAnimations();
    setArmAnim(loadPlistForAnimationWithName("armAnim", profile().animationList).get());
    setDisarmAnim(loadPlistForAnimationWithName("disarmAnim", profile().animationList).get());
}

void ArmouredTurret::placeOnScreen()
{
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize, numbers.entryGaps);
    // Placement comes first, because without an exit point the destination falls back to the
    // position just set.
    destination = EnemyPlacement::exitPoint(getPositionTag(), getOffsetTag(), screenSize, boundingBox().size)
                      .value_or(getPosition());
    schedule(&ArmouredTurret::shootSchedule, kVolleySeconds);
}

void ArmouredTurret::beginTravel() { EnemyShooting::showPicture(*this, numbers.travelPicture); }

eng::RefPtr<eng::Action> ArmouredTurret::travelMove()
{
    return EnemyPlacement::straightMove(getPosition(), destination, float(getPixelSpeed()), nullptr);
}

void ArmouredTurret::shootSchedule(float dt)
{
    (void)dt;
    // Ends the travel move and its animation, which would otherwise carry on under the volley.
    stopAllActions();
    runAction(EnemyShooting::volley(*this, disarmAnim.get(), armAnim.get()).get());
}

void ArmouredTurret::toggleVulnerable()
{
    if (!vulnerable) {
        vulnerable = true;
        return;
    }
    vulnerable = false;
    EnemyShooting::showPicture(*this, numbers.travelPicture);
}

void ArmouredTurret::shoot()
{
    EnemyShooting::fire(
        *this, numbers.shot,
        EnemyShooting::crossVolley(getPosition(), getRotation(), numbers.diagonalLaunch, numbers.uprightLaunch));
}

void ArmouredTurret::resumeState() { changeState(kStateTravelling); }
