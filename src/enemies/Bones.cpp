#include "enemies/Bones.h"

#include "enemies/EnemyDeath.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyShooting.h"
#include "enemies/EnemyStates.h"

namespace {

constexpr float kPairSeconds = 2.0f;
constexpr float kSecondShotSeconds = 1.5f; // after the first of the pair
constexpr float kLaunchAhead = 19;         // points ahead of the centre
constexpr EnemyShooting::ShooterShot kShot{12410, 3.0f, "SFX_BONES_WEAPON_A"};

} // namespace

eng::RefPtr<Bones> Bones::create() { return eng::createWithInit<Bones>(); }

bool Bones::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kObjectTypeBones);
    setCharacterHealth(120);
    setDamagePower(20);
    setCharacterScoreValue(500);
    setPixelSpeed(30);
    setCharacterState(kStateSpawning);
    initAnimations();
    return true;
}

void Bones::initAnimations()
{
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", "bones"));
    setHitAnim(loadPlistForAnimationWithName("hitAnim", "bones"));
    setTravelAnim(loadPlistForAnimationWithName("travelAnim", "bones"));
}

void Bones::placeOnScreen()
{
    setRotation(EnemyShooting::straightShooterRotation(getPositionTag()));
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize,
                                 EnemyShooting::kCrossingEntryGaps);
    destination = EnemyPlacement::exitPoint(getPositionTag(), getOffsetTag(), screenSize, boundingBox().size)
                      .value_or(getPosition());
}

void Bones::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        placeOnScreen();
        schedule(&Bones::shootA, kPairSeconds);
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
        unschedule(&Bones::shootA);
        unschedule(&Bones::shootB);
        if (deathAnim) deathAnim->setRestoreOriginalFrame(false);
        EnemyDeath::die(*this, deathAnim.get(), "SFX_EXPLOSION_1", true, &Bones::remove);
        break;
    default:
        break;
    }
}

void Bones::updatePosition()
{
    runAction(EnemyPlacement::straightMove(getPosition(), destination, float(getPixelSpeed()), nullptr));
}

void Bones::shootA(float dt)
{
    (void)dt;
    fireOne();
    schedule(&Bones::shootB, kSecondShotSeconds);
}

void Bones::shootB(float dt)
{
    (void)dt;
    unschedule(&Bones::shootB);
    fireOne();
}

void Bones::fireOne()
{
    const EnemyShooting::Launch launch{EnemyShooting::ahead(getPosition(), getPositionTag(), kLaunchAhead),
                                       getRotation()};
    EnemyShooting::fire(*this, kShot, {&launch, 1});
}

void Bones::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    EnemyHits::testHits(*this, objects, EnemyHits::takeDoubleDamage);
    if (!EnemyHits::restartOrRemove(*this)) return;
    if (isOutsideOfScreen()) remove();
}

eng::Size Bones::offScreenPadding() const { return EnemyPlacement::offScreenPadding(boundingBox().size); }

bool Bones::isOutsideOfScreen() const
{
    return EnemyPlacement::isOutside(getPosition(), offScreenPadding(), screenSize);
}

void Bones::remove(float dt)
{
    (void)dt;
    unschedule(&Bones::remove);
    EnemyHits::removeFromLevel(*this);
}
