#include "enemies/Gear.h"

#include "enemies/EnemyDeath.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyShooting.h"
#include "enemies/EnemyStates.h"
#include "manager/GameManager.h"

namespace {

constexpr const char* kTravelPicture = "Gear-Travel-1.png";
constexpr float kVolleySeconds = 3.5f;
constexpr EnemyShooting::ShooterShot kShot{12210, 4.0f, "SFX_GEAR_WEAPON_A"};
constexpr float kDiagonalLaunch = 22; // points along each axis
// Half the box and 10 points beyond every edge.
const EnemyPlacement::EdgeGaps kEntryGaps{EdgeGap{1, 10, 0}, EdgeGap{1, 10, 0}, EdgeGap{1, 10, 0}, EdgeGap{1, 10, 0}};
constexpr float kUprightLaunch = 32; // points from the centre

} // namespace

eng::RefPtr<Gear> Gear::create() { return eng::createWithInit<Gear>(); }

bool Gear::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kObjectTypeGear);
    setCharacterHealth(120);
    setDamagePower(20);
    setCharacterScoreValue(300);
    setPixelSpeed(20);
    setCharacterState(kStateSpawning);
    vulnerable = false;
    initAnimations();
    return true;
}

void Gear::initAnimations()
{
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", "gear"));
    setHitAnim(loadPlistForAnimationWithName("hitAnim", "gear"));
    setTravelAnim(loadPlistForAnimationWithName("travelAnim", "gear"));
    setArmAnim(loadPlistForAnimationWithName("armAnim", "gear"));
    setDisarmAnim(loadPlistForAnimationWithName("disarmAnim", "gear"));
}

void Gear::placeOnScreen()
{
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize, kEntryGaps);
    destination = EnemyPlacement::exitPoint(getPositionTag(), getOffsetTag(), screenSize, boundingBox().size)
                      .value_or(getPosition());
}

void Gear::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        placeOnScreen();
        schedule(&Gear::shootSchedule, kVolleySeconds);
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
        unschedule(&Gear::shootSchedule);
        EnemyDeath::die(*this, deathAnim.get(), "SFX_EXPLOSION_1", true, &Gear::remove);
        break;
    default:
        break;
    }
}

void Gear::updatePosition()
{
    runAction(EnemyPlacement::straightMove(getPosition(), destination, float(getPixelSpeed()), nullptr));
}

void Gear::shootSchedule(float dt)
{
    (void)dt;
    stopAllActions();
    runAction(EnemyShooting::volley(*this, disarmAnim.get(), armAnim.get()));
}

void Gear::toggleVulnerable()
{
    if (!vulnerable) {
        vulnerable = true;
        return;
    }
    vulnerable = false;
    EnemyShooting::showPicture(*this, kTravelPicture);
}

void Gear::shoot()
{
    EnemyShooting::fire(*this, kShot,
                        EnemyShooting::crossVolley(getPosition(), getRotation(), kDiagonalLaunch, kUprightLaunch));
}

void Gear::resumeState() { changeState(kStateTravelling); }

void Gear::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    // Open, a hit is one damage step (or death once health is down to 0);
    // closed, the shot is refused (and used up all the same).
    EnemyHits::testHits(*this, objects, [this](GameCharacter& enemy, GameCharacter&) {
        if (!vulnerable) {
            GameManager::sharedGameManager()->playSoundEffect("SFX_WEAPON_DENIED");
            return;
        }
        enemy.changeState(enemy.getCharacterHealth() > 0 ? kStateTakingDamage : kStateDead);
    });
    if (!EnemyHits::restartOrRemove(*this)) return;
    if (isOutsideOfScreen()) remove();
}

eng::Size Gear::offScreenPadding() const { return EnemyPlacement::offScreenPadding(boundingBox().size); }

bool Gear::isOutsideOfScreen() const
{
    return EnemyPlacement::isOutside(getPosition(), offScreenPadding(), screenSize);
}

void Gear::remove(float dt)
{
    (void)dt;
    unschedule(&Gear::remove);
    EnemyHits::removeFromLevel(*this);
}
