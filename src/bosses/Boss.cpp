/*
 * Turns a boss's states and timers into calls on BossFight, with virtual hooks where boss classes
 * differ. Spawning starts the timers; moveInRange then fills the waypoints, begins the descent and
 * sets the timers for the gauge and for activate, which starts the class's own loop. Entering the
 * travelling state runs travelSequence again, if there is one.
 */
#include "bosses/Boss.h"

#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyStates.h"

bool Boss::init()
{
    if (!GameCharacter::init()) return false;
    screenSize = GameManager::sharedGameManager()->contentSize();
    BossFight::applyProfile(*this, profile());
    minionCount = 0;
    initAnimations();
    return true;
}

void Boss::initAnimations()
{
    const char* list = profile().animationList;
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", list).get());
    setHitAnim(loadPlistForAnimationWithName("hitAnim", list).get());
    setTravelAnim(loadPlistForAnimationWithName("travelAnim", list).get());
}

void Boss::changeState(CharacterStates newState)
{
    // When enter refuses the state, none of the effects below happen.
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        BossFight::waitHidden(*this, profile());
        break;
    case kStateTakingDamage: {
        BossFight::takeHit();
        // Built before afterHit, so the hook cannot change which animation this hit plays.
        eng::RefPtr<eng::FiniteTimeAction> hit = hitPlaying();
        afterHit();
        if (hit) runAction(hit.get());
        break;
    }
    case kStateTravelling:
        if (travelSequence) runAction(travelSequence.get());
        break;
    case kStateDead:
        // The member pointer still dispatches virtually, so a boss class's own override runs.
        BossFight::die(*this, profile(), deathAnim.get(), &Boss::hideExtraParts);
        break;
    default:
        break;
    }
}

void Boss::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    BossFight::step(*this, objects, hitZone());
}

void Boss::bossMusic(float dt)
{
    (void)dt;
    unschedule(&Boss::bossMusic);
    BossFight::playMusic(profile());
}

void Boss::moveInRange(float dt)
{
    (void)dt;
    beforeDescent();
    // The waypoints go in by reference because the call fills them before it reads the arrival
    // point.
    BossFight::moveInRange(*this, profile(), waypoints, travelPlaying().get());
    afterDescent();
}

void Boss::showBossLife(float dt)
{
    (void)dt;
    BossFight::showGauge(*this);
}

// From 0 in steps of 5 the gauge needs 20 calls, about 1.6 s, if no hit lowers it meanwhile.
void Boss::updateBossLife(float dt)
{
    (void)dt;
    BossFight::fillGauge(*this);
}

void Boss::activate(float dt)
{
    (void)dt;
    // A one-shot timer: left running it would start a second loop every 11 s.
    unschedule(&Boss::activate);
    attackAnimation();
}

void Boss::remove(float dt)
{
    (void)dt;
    BossFight::remove(*this);
}

eng::RefPtr<eng::ActionInterval> Boss::travelPlaying()
{
    if (!travelAnim) return nullptr;
    return eng::Animate::create(travelAnim.get());
}

eng::RefPtr<eng::FiniteTimeAction> Boss::hitPlaying() { return EnemyPlacement::playOnce(hitAnim.get()); }

// Uses the picture's size at the time of the call, which moveInRange makes just before the
// descent.
void Boss::updateCordsForSprite() { waypoints = BossWaypoints::compute(screenSize, boundingBox().size); }
