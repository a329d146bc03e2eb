/*
 * Runs an enemy that crosses the field and fires in pairs, with its state changes as the driver.
 * Spawning places it and starts the repeating shootA() timer, and travelling shows it and starts
 * the move to the destination that placement stored. Spawning must therefore come before
 * travelling.
 */
#include "enemies/StraightShooter.h"

#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyStates.h"

bool StraightShooter::initShooter()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(numbers.kind);
    setCharacterHealth(numbers.health);
    setDamagePower(numbers.damagePower);
    setCharacterScoreValue(numbers.scoreValue);
    setPixelSpeed(numbers.pixelSpeed);
    setCharacterState(kStateSpawning);
    initAnimations();
    return true;
}

void StraightShooter::initAnimations() { loadStandardAnimations(numbers.animationList); }

void StraightShooter::placeOnScreen()
{
    setRotation(EnemyShooting::straightShooterRotation(getPositionTag()));
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize,
                                 EnemyShooting::kCrossingEntryGaps);
    // A position tag without an exit point makes the destination the current position, so the move
    // then leads nowhere.
    destination = EnemyPlacement::exitPoint(getPositionTag(), getOffsetTag(), screenSize, boundingBox().size)
                      .value_or(getPosition());
}

void StraightShooter::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        placeOnScreen();
        schedule(&StraightShooter::shootA, kPairSeconds);
        break;
    case kStateTravelling:
        setVisible(true);
        if (travelAnim) travelAnim->setRestoreOriginalFrame(true);
        if (auto anim = EnemyShooting::playRepeatedly(travelAnim.get(), 4294967295u)) runAction(anim.get());
        updatePosition();
        break;
    case kStateTakingDamage:
        if (hitAnim) hitAnim->setRestoreOriginalFrame(false);
        EnemyStates::takeDamage(*this, "SFX_ENEMY_DAMAGE", hitAnim.get());
        break;
    case kStateDead:
        // Death can fall between the two shots of a pair, so both timers have to go.
        unschedule(&StraightShooter::shootA);
        unschedule(&StraightShooter::shootB);
        if (deathAnim) deathAnim->setRestoreOriginalFrame(false);
        dieWith("SFX_EXPLOSION_1", true);
        break;
    default:
        break;
    }
}

void StraightShooter::updatePosition()
{
    runAction(EnemyPlacement::straightMove(getPosition(), destination, float(getPixelSpeed()), nullptr).get());
}

void StraightShooter::shootA(float dt)
{
    (void)dt;
    fireOne();
    // A second-shot delay of 0.5 s, for example, gives shots 2.0, 2.5, 4.0 and 4.5 s after
    // placement.
    schedule(&StraightShooter::shootB, numbers.secondShotSeconds);
}

void StraightShooter::shootB(float dt)
{
    (void)dt;
    // A scheduled method repeats, so this one cancels itself to fire once per pair.
    unschedule(&StraightShooter::shootB);
    fireOne();
}

void StraightShooter::fireOne()
{
    const EnemyShooting::Launch launch{EnemyShooting::ahead(getPosition(), getPositionTag(), numbers.launchAhead),
                                       getRotation()};
    EnemyShooting::fire(*this, numbers.shot, {&launch, 1});
}
