#include "enemies/FourWay.h"

#include "enemies/EnemyDeath.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyShooting.h"
#include "enemies/EnemyStates.h"
#include "manager/GameManager.h"

namespace {

constexpr const char* kTravelPicture = "FourWay-Travel-1.png";
constexpr float kVolleySeconds = 3.5f;
constexpr EnemyShooting::ShooterShot kShot{11410, 6.0f, "SFX_FOURWAY_WEAPON_A"};
constexpr float kDiagonalLaunch = 10; // points along each axis
constexpr float kUprightLaunch = 14;  // points from the centre

} // namespace

eng::RefPtr<FourWay> FourWay::create() { return eng::createWithInit<FourWay>(); }

bool FourWay::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kObjectTypeFourWay);
    setCharacterHealth(100);
    setDamagePower(20);
    setCharacterScoreValue(300);
    setPixelSpeed(20);
    setCharacterState(kStateSpawning);
    vulnerable = false;
    initAnimations();
    return true;
}

void FourWay::initAnimations()
{
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", "fourway"));
    setHitAnim(loadPlistForAnimationWithName("hitAnim", "fourway"));
    setTravelAnim(loadPlistForAnimationWithName("travelAnim", "fourway"));
    setArmAnim(loadPlistForAnimationWithName("armAnim", "fourway"));
    setDisarmAnim(loadPlistForAnimationWithName("disarmAnim", "fourway"));
}

void FourWay::placeOnScreen()
{
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize,
                                 EnemyShooting::kCrossingEntryGaps);
    destination = EnemyPlacement::exitPoint(getPositionTag(), getOffsetTag(), screenSize, boundingBox().size)
                      .value_or(getPosition());
}

void FourWay::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        placeOnScreen();
        schedule(&FourWay::shootSchedule, kVolleySeconds);
        break;
    case kStateTravelling:
        setVisible(true);
        EnemyShooting::showPicture(*this, kTravelPicture);
        if (travelAnim) travelAnim->setRestoreOriginalFrame(false);
        if (auto anim = EnemyShooting::playRepeatedly(travelAnim, 4294967295u)) runAction(anim);
        updatePosition();
        break;
    case kStateTakingDamage:
        if (hitAnim) hitAnim->setRestoreOriginalFrame(false);
        EnemyStates::takeDamage(*this, "SFX_ENEMY_DAMAGE", hitAnim);
        break;
    case kStateDead:
        unschedule(&FourWay::shootSchedule);
        EnemyDeath::die(*this, deathAnim.get(), "SFX_EXPLOSION_1", true, &FourWay::remove);
        break;
    default:
        break;
    }
}

void FourWay::updatePosition()
{
    runAction(EnemyPlacement::straightMove(getPosition(), destination, float(getPixelSpeed()), nullptr));
}

void FourWay::shootSchedule(float dt)
{
    (void)dt;
    stopAllActions();
    runAction(EnemyShooting::volley(*this, disarmAnim.get(), armAnim.get()));
}

void FourWay::toggleVulnerable()
{
    if (!vulnerable) {
        vulnerable = true;
        return;
    }
    vulnerable = false;
    EnemyShooting::showPicture(*this, kTravelPicture);
}

void FourWay::shoot()
{
    EnemyShooting::fire(*this, kShot,
                        EnemyShooting::crossVolley(getPosition(), getRotation(), kDiagonalLaunch, kUprightLaunch));
}

void FourWay::resumeState() { changeState(kStateTravelling); }

void FourWay::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    // Open, a hit costs 30; closed, the shot is refused (and used up all the same).
    EnemyHits::testHits(*this, objects, [this](GameCharacter& enemy, GameCharacter& hitBy) {
        if (vulnerable) {
            EnemyHits::takeDoubleDamage(enemy, hitBy);
            return;
        }
        EnemyShooting::showPicture(*this, kTravelPicture);
        GameManager::sharedGameManager()->playSoundEffect("SFX_WEAPON_DENIED");
    });
    if (!EnemyHits::restartOrRemove(*this)) return;
    if (isOutsideOfScreen()) remove();
}

eng::Size FourWay::offScreenPadding() const { return EnemyPlacement::offScreenPadding(boundingBox().size); }

bool FourWay::isOutsideOfScreen() const
{
    return EnemyPlacement::isOutside(getPosition(), offScreenPadding(), screenSize);
}

void FourWay::remove(float dt)
{
    (void)dt;
    unschedule(&FourWay::remove);
    EnemyHits::removeFromLevel(*this);
}
