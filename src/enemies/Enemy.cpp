#include "enemies/Enemy.h"

#include "enemies/EnemyDeath.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyStates.h"

void Enemy::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        placeOnScreen();
        break;
    case kStateTakingDamage:
        EnemyStates::takeDamage(*this, "SFX_ENEMY_DAMAGE", hitAnim.get());
        break;
    case kStateTravelling:
        setVisible(true);
        if (travelSequence) runAction(travelSequence.get());
        break;
    case kStateDead:
        dieWith("SFX_EXPLOSION_1", true);
        break;
    default:
        break;
    }
}

void Enemy::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    stepWithHitRule(objects, EnemyHits::takeDoubleDamage);
}

void Enemy::stepWithHitRule(const GameObjectList& objects, const EnemyHits::HitRule& rule)
{
    EnemyHits::testHits(*this, objects, rule);
    if (!EnemyHits::restartOrRemove(*this)) return;
    if (isOutsideOfScreen()) remove();
}

void Enemy::loadStandardAnimations(const char* list)
{
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", list).get());
    setHitAnim(loadPlistForAnimationWithName("hitAnim", list).get());
    setTravelAnim(loadPlistForAnimationWithName("travelAnim", list).get());
}

void Enemy::dieWith(const char* sound, bool withDrop)
{
    EnemyDeath::die<Enemy>(*this, deathAnim.get(), sound, withDrop, &Enemy::remove);
}

eng::Size Enemy::offScreenPadding() const { return EnemyPlacement::offScreenPadding(boundingBox().size); }

bool Enemy::isOutsideOfScreen() const
{
    return EnemyPlacement::isOutside(getPosition(), offScreenPadding(), screenSize);
}

void Enemy::remove(float dt)
{
    (void)dt;
    unschedule(&Enemy::remove);
    EnemyHits::removeFromLevel(*this);
}
