#include "enemies/ArmouredTurret.h"

#include "enemies/EnemyHits.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyStates.h"

bool ArmouredTurret::initTurret()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(numbers.kind);
    setCharacterHealth(numbers.health);
    setDamagePower(numbers.damagePower);
    setCharacterScoreValue(numbers.scoreValue);
    setPixelSpeed(numbers.pixelSpeed);
    setCharacterState(kStateSpawning);
    vulnerable = false;
    initAnimations();
    return true;
}

void ArmouredTurret::initAnimations()
{
    loadStandardAnimations(numbers.animationList);
    setArmAnim(loadPlistForAnimationWithName("armAnim", numbers.animationList).get());
    setDisarmAnim(loadPlistForAnimationWithName("disarmAnim", numbers.animationList).get());
}

void ArmouredTurret::placeOnScreen()
{
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize, numbers.entryGaps);
    destination = EnemyPlacement::exitPoint(getPositionTag(), getOffsetTag(), screenSize, boundingBox().size)
                      .value_or(getPosition());
}

void ArmouredTurret::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        placeOnScreen();
        schedule(&ArmouredTurret::shootSchedule, kVolleySeconds);
        break;
    case kStateTravelling:
        setVisible(true);
        EnemyShooting::showPicture(*this, numbers.travelPicture);
        if (travelAnim) travelAnim->setRestoreOriginalFrame(false);
        if (auto anim = EnemyShooting::playRepeatedly(travelAnim.get(), 4294967295u)) runAction(anim.get());
        updatePosition();
        break;
    case kStateTakingDamage:
        if (hitAnim) hitAnim->setRestoreOriginalFrame(false);
        EnemyStates::takeDamage(*this, "SFX_ENEMY_DAMAGE", hitAnim.get());
        break;
    case kStateDead:
        unschedule(&ArmouredTurret::shootSchedule);
        dieWith("SFX_EXPLOSION_1", true);
        break;
    default:
        break;
    }
}

void ArmouredTurret::updatePosition()
{
    runAction(EnemyPlacement::straightMove(getPosition(), destination, float(getPixelSpeed()), nullptr).get());
}

void ArmouredTurret::shootSchedule(float dt)
{
    (void)dt;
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

void ArmouredTurret::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    stepWithHitRule(objects, [this](GameCharacter&, GameCharacter& hitBy) { takeHit(hitBy); });
}
