#include "enemies/SpinningRock.h"

#include "actions/Actions.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyStates.h"

namespace {

constexpr float kSpeed = 20;       // points per second
constexpr float kSpinSeconds = 20; // for kSpinDegrees: 36 degrees per second
constexpr float kSpinDegrees = 720;

} // namespace

bool SpinningRock::initRock()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(numbers.kind);
    setCharacterHealth(numbers.health);
    setDamagePower(numbers.damagePower);
    setCharacterScoreValue(numbers.scoreValue);
    setCharacterState(kStateSpawning);
    initAnimations();
    return true;
}

void SpinningRock::initAnimations()
{
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", numbers.animationList).get());
    setHitAnim(loadPlistForAnimationWithName("hitAnim", numbers.animationList).get());
    if (hitAnim) hitAnim->setRestoreOriginalFrame(false);
}

void SpinningRock::placeOnScreen()
{
    exitPoint = EnemyPlacement::placeStraight(*this, getPositionTag(), getOffsetTag(), screenSize);
}

void SpinningRock::changeState(CharacterStates newState)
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
        runAction(EnemyPlacement::straightMove(getPosition(), exitPoint, kSpeed,
                                               eng::RotateBy::create(kSpinSeconds, kSpinDegrees).get())
                      .get());
        break;
    case kStateDead:
        dieWith("SFX_EXPLOSION_1", false);
        break;
    default:
        break;
    }
}
