/*
 * Drives an ordinary enemy from its profile row through one state machine. init copies the row's
 * numbers and loads the animations; from then on changeState turns each accepted state into
 * placement, damage, travel or death, and passes the others to enterOwnState. Each step,
 * updateStateWithDeltaTime tests hits, which can change the state through takeHit, then restarts
 * or removes an enemy with no running action, and last checks the field's edge.
 */
#include "enemies/Enemy.h"

#include "actions/Actions.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyShooting.h"
#include "enemies/EnemyStates.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"

namespace {

// Passes enough to last for ever: the repeated travel animations never end.
constexpr unsigned kEndlessPasses = 4294967295u;

} // namespace

bool Enemy::init()
{
    // The row is tested first because everything below reads it, as does the rest of the class.
    if (!row || !GameCharacter::init()) return false;
    setGameObjectTypeValue(row->type);
    setCharacterHealth(row->health);
    setDamagePower(row->damagePower);
    setCharacterScoreValue(row->scoreValue);
    setPixelSpeed(row->pixelSpeed);
    setCharacterState(kStateSpawning);
    initAnimations();
    return true;
}

void Enemy::initAnimations()
{
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", row->animationList).get());
    setHitAnim(loadPlistForAnimationWithName("hitAnim", row->animationList).get());
    if (row->travel != TravelAnimation::kNone)
        setTravelAnim(loadPlistForAnimationWithName("travelAnim", row->animationList).get());
}

void Enemy::changeState(CharacterStates newState)
{
    // A refused change ends here, so neither the steps below nor the class hooks run.
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        if (row->hidesWhenIdle) setVisible(false);
        break;
    case kStateSpawning:
        placeOnScreen();
        break;
    case kStateTakingDamage:
        beforeDamage();
        EnemyStates::takeDamage(*this, row->damageSound, hitAnim.get());
        break;
    case kStateTravelling:
        startTravel();
        break;
    case kStateDead:
        die();
        break;
    default:
        enterOwnState(newState);
        break;
    }
}

void Enemy::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    // The last argument lets the ship itself count as a hitter; under the other rules only player
    // shots do.
    EnemyHits::testHits(
        *this, objects, [this](GameCharacter&, GameCharacter& hitBy) { takeHit(hitBy); },
        row->hit == HitRule::kShipTouchEnds);
    // False means the enemy has just been taken out of the level, so the edge test must not remove
    // it a second time.
    if (!EnemyHits::restartOrRemove(*this)) return;
    if (hasLeftField()) remove();
}

void Enemy::takeHit(GameCharacter& hitBy)
{
    if (!acceptsHit()) {
        GameManager::sharedGameManager()->playSoundEffect("SFX_WEAPON_DENIED");
        return;
    }
    switch (row->hit) {
    case HitRule::kShipTouchEnds:
        // Health is zeroed first because takeDoubleDamage chooses between damage and death by the
        // health left. A shot leaves the health alone and only does the double damage.
        if (hitBy.getTag() == GameRules::kShipTag) setCharacterHealth(0);
        EnemyHits::takeDoubleDamage(*this, hitBy);
        break;
    case HitRule::kDoubleDamage:
        EnemyHits::takeDoubleDamage(*this, hitBy);
        break;
    case HitRule::kSingleStep:
        // One state change per hit, decided by the health before it: the hit that brings health to
        // 0 does not kill, the next one does.
        changeState(getCharacterHealth() > 0 ? kStateTakingDamage : kStateDead);
        break;
    }
}

// Null for the other kinds, whose animation startTravel runs beside the move; building it into the
// path as well would play it twice.
eng::Animation* Enemy::animationAlongMove() const
{
    return row->travel == TravelAnimation::kOnceAlongMove ? travelAnim.get() : nullptr;
}

eng::RefPtr<eng::Action> Enemy::travelMove() { return travelSequence; }

void Enemy::startTravel()
{
    setVisible(true);
    // Runs before travelMove is asked, so a class can prepare its move in this hook.
    beginTravel();
    eng::RefPtr<eng::Action> animation;
    switch (row->travel) {
    case TravelAnimation::kRepeatedRestoring:
        if (travelAnim) travelAnim->setRestoreOriginalFrame(true);
        animation = EnemyShooting::playRepeatedly(travelAnim.get(), kEndlessPasses);
        break;
    case TravelAnimation::kRepeated:
        animation = EnemyShooting::playRepeatedly(travelAnim.get(), kEndlessPasses);
        break;
    case TravelAnimation::kForever:
        if (travelAnim) animation = eng::RepeatForever::create(eng::Animate::create(travelAnim.get()).get());
        break;
    // Nothing to start here: the once-only animation is already part of the path built at
    // placement.
    case TravelAnimation::kNone:
    case TravelAnimation::kOnceAlongMove:
        break;
    }
    if (animation) runAction(animation.get());
    if (eng::RefPtr<eng::Action> move = travelMove()) runAction(move.get());
}

// The order matters. The class's timers end first, then beginDeath stops all actions, so the death
// animation has to start after it or it would be stopped too. Score and points both use the
// character's score value.
void Enemy::die()
{
    beforeDeath();
    EnemyDeath::beginDeath(*this, row->deathSound);
    EnemyDeath::addScore(getCharacterScoreValue());
    if (row->drop == DeathDrop::kPowerUpByChance) EnemyDeath::dropByRule(*this);
    EnemyDeath::showPoints(*this, getCharacterScoreValue(), getPosition());
    if (row->drop == DeathDrop::kOwnRelease) releaseOnDeath();
    // Restarted, not merely re-timed, if an earlier removal timer runs.
    unschedule(&Enemy::remove);
    schedule(&Enemy::remove, EnemyDeath::kRemovalDelay);
    // restartOrRemove takes a dead enemy away once no action runs, so the end of this animation
    // can come before the removal timer.
    EnemyDeath::runDeathAnimation(*this, deathAnim.get());
}

eng::Size Enemy::offScreenPadding() const { return EnemyPlacement::offScreenPadding(boundingBox().size); }

bool Enemy::isOutsideOfScreen() const
{
    return EnemyPlacement::isOutside(getPosition(), offScreenPadding(), screenSize);
}

void Enemy::remove(float dt)
{
    (void)dt;
    // The timer would otherwise repeat, and remove may also be called directly while it is
    // pending.
    unschedule(&Enemy::remove);
    EnemyHits::removeFromLevel(*this);
}
