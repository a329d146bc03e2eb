#include "enemies/Splish.h"

#include "enemies/EnemyDeath.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyStates.h"

eng::RefPtr<Splish> Splish::create() { return eng::createWithInit<Splish>(); }

bool Splish::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kObjectTypeSplish);
    setCharacterHealth(100);
    setDamagePower(25);
    setCharacterScoreValue(150);
    initAnimations();
    return true;
}

void Splish::initAnimations()
{
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", "splish"));
    setHitAnim(loadPlistForAnimationWithName("hitAnim", "splish"));
    setTravelAnim(loadPlistForAnimationWithName("travelAnim", "splish"));
}

void Splish::placeOnScreen()
{
    setTravelSequence(EnemyPlacement::diagonalPath(getPositionTag(), travelAnim));
    // Half the box plus 10 points beyond every edge.
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize, {{{}, {}, {}, {}}});
}

void Splish::changeState(CharacterStates newState)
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
        EnemyStates::takeDamage(*this, "SFX_ENEMY_DAMAGE", hitAnim);
        break;
    case kStateTravelling:
        setVisible(true);
        if (travelSequence) runAction(travelSequence);
        break;
    case kStateDead:
        EnemyDeath::die(*this, deathAnim.get(), "SFX_EXPLOSION_1", true, &Splish::remove);
        break;
    default:
        break;
    }
}

void Splish::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    EnemyHits::testHits(*this, objects, EnemyHits::takeDoubleDamage);
    if (!EnemyHits::restartOrRemove(*this)) return;
    if (isOutsideOfScreen()) remove();
}

eng::Size Splish::offScreenPadding() const { return EnemyPlacement::offScreenPadding(boundingBox().size); }

bool Splish::isOutsideOfScreen() const
{
    return EnemyPlacement::isOutside(getPosition(), offScreenPadding(), screenSize);
}

void Splish::remove(float dt)
{
    (void)dt;
    unschedule(&Splish::remove);
    EnemyHits::removeFromLevel(*this);
}
