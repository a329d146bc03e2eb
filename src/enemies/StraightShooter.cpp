#include "enemies/StraightShooter.h"

#include "enemies/EnemyPlacement.h"

void StraightShooter::placeOnScreen()
{
    setRotation(EnemyShooting::straightShooterRotation(getPositionTag()));
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize,
                                 EnemyShooting::kCrossingEntryGaps);
    destination = EnemyPlacement::exitPoint(getPositionTag(), getOffsetTag(), screenSize, boundingBox().size)
                      .value_or(getPosition());
    schedule(&StraightShooter::shootA, kPairSeconds);
}

eng::RefPtr<eng::Action> StraightShooter::travelMove()
{
    return EnemyPlacement::straightMove(getPosition(), destination, float(getPixelSpeed()), nullptr);
}

void StraightShooter::beforeDeath()
{
    unschedule(&StraightShooter::shootA);
    unschedule(&StraightShooter::shootB);
}

void StraightShooter::shootA(float dt)
{
    (void)dt;
    fireOne();
    schedule(&StraightShooter::shootB, numbers.secondShotSeconds);
}

void StraightShooter::shootB(float dt)
{
    (void)dt;
    unschedule(&StraightShooter::shootB);
    fireOne();
}

void StraightShooter::fireOne()
{
    const EnemyShooting::Launch launch{EnemyShooting::ahead(getPosition(), getPositionTag(), numbers.launchAhead),
                                       getRotation()};
    EnemyShooting::fire(*this, numbers.shot, {&launch, 1});
}
