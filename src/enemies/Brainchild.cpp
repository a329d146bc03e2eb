#include "enemies/Brainchild.h"

#include "enemies/EnemyDeath.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyShooting.h"
#include "enemies/EnemyStates.h"

namespace {

constexpr float kPairSeconds = 2.0f;
constexpr float kSecondShotSeconds = 0.25f; // after the first of the pair
constexpr float kLaunchAhead = 7;           // points ahead of the centre
constexpr EnemyShooting::ShooterShot kShot{11710, 6.0f, "SFX_MASTERMIND_WEAPON_A"};

} // namespace

eng::RefPtr<Brainchild> Brainchild::create() { return eng::createWithInit<Brainchild>(); }

bool Brainchild::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kObjectTypeBrainchild);
    setCharacterHealth(120);
    setDamagePower(20);
    setCharacterScoreValue(500);
    setPixelSpeed(30);
    setCharacterState(kStateSpawning);
    initAnimations();
    return true;
}

void Brainchild::initAnimations()
{
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", "brainchild"));
    setHitAnim(loadPlistForAnimationWithName("hitAnim", "brainchild"));
    setTravelAnim(loadPlistForAnimationWithName("travelAnim", "brainchild"));
}

void Brainchild::placeOnScreen()
{
    setRotation(EnemyShooting::straightShooterRotation(getPositionTag()));
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize,
                                 EnemyShooting::kCrossingEntryGaps);
    destination = EnemyPlacement::exitPoint(getPositionTag(), getOffsetTag(), screenSize, boundingBox().size)
                      .value_or(getPosition());
}

void Brainchild::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        placeOnScreen();
        schedule(&Brainchild::shootA, kPairSeconds);
        break;
    case kStateTravelling:
        setVisible(true);
        if (travelAnim) travelAnim->setRestoreOriginalFrame(true);
        if (auto anim = EnemyShooting::playRepeatedly(travelAnim, 4294967295u)) runAction(anim);
        updatePosition();
        break;
    case kStateTakingDamage:
        if (hitAnim) hitAnim->setRestoreOriginalFrame(false);
        EnemyStates::takeDamage(*this, "SFX_ENEMY_DAMAGE", hitAnim);
        break;
    case kStateDead:
        unschedule(&Brainchild::shootA);
        unschedule(&Brainchild::shootB);
        if (deathAnim) deathAnim->setRestoreOriginalFrame(false);
        EnemyDeath::die(*this, deathAnim.get(), "SFX_EXPLOSION_1", true, &Brainchild::remove);
        break;
    default:
        break;
    }
}

void Brainchild::updatePosition()
{
    runAction(EnemyPlacement::straightMove(getPosition(), destination, float(getPixelSpeed()), nullptr));
}

void Brainchild::shootA(float dt)
{
    (void)dt;
    fireOne();
    schedule(&Brainchild::shootB, kSecondShotSeconds);
}

void Brainchild::shootB(float dt)
{
    (void)dt;
    unschedule(&Brainchild::shootB);
    fireOne();
}

void Brainchild::fireOne()
{
    const EnemyShooting::Launch launch{EnemyShooting::ahead(getPosition(), getPositionTag(), kLaunchAhead),
                                       getRotation()};
    EnemyShooting::fire(*this, kShot, {&launch, 1});
}

void Brainchild::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    EnemyHits::testHits(*this, objects, EnemyHits::takeDoubleDamage);
    if (!EnemyHits::restartOrRemove(*this)) return;
    if (isOutsideOfScreen()) remove();
}

eng::Size Brainchild::offScreenPadding() const { return EnemyPlacement::offScreenPadding(boundingBox().size); }

bool Brainchild::isOutsideOfScreen() const
{
    return EnemyPlacement::isOutside(getPosition(), offScreenPadding(), screenSize);
}

void Brainchild::remove(float dt)
{
    (void)dt;
    unschedule(&Brainchild::remove);
    EnemyHits::removeFromLevel(*this);
}
