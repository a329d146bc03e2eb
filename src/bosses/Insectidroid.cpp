#include "bosses/Insectidroid.h"

#include "bosses/BossFight.h"
#include "bosses/BossVolley.h"
#include "bosses/TwelveLegLoop.h"
#include "enemies/EnemyStates.h"

namespace {

const BossProfile& profile() { return *findBossProfile(kObjectTypeInsectidroid); }

constexpr float kWeaponAInterval = 0.25f;
constexpr float kWeaponBInterval = 0.15f;
constexpr TwelveLegPace kPace{75, 125, true};

constexpr BossVolley kVolleyA{10110, 180, 6, 10};
constexpr eng::Vec2 kVolleyAOffsets[] = {{22, -31}, {-22, -31}};
constexpr BossVolley kVolleyB{10120, 180, 8, 10};
constexpr eng::Vec2 kVolleyBOffsets[] = {{6, -30}, {-6, -30}};

// Shots meeting the strip across the head are turned away.
constexpr eng::Rect kDeniedStrip{{-14, 19}, {30, 10}};

HitVerdict judgeHit(const GameCharacter& boss, const GameCharacter& shot)
{
    if (BossFight::touches(boss, shot, kDeniedStrip)) return {false, "SFX_WEAPON_DENIED_FIRE"};
    return {};
}

} // namespace

eng::RefPtr<Insectidroid> Insectidroid::create() { return eng::createWithInit<Insectidroid>(); }

bool Insectidroid::init()
{
    if (!GameCharacter::init()) return false;
    screenSize = GameManager::sharedGameManager()->contentSize();
    BossFight::applyProfile(*this, profile());
    initAnimations();
    return true;
}

void Insectidroid::initAnimations()
{
    const char* list = profile().animationList;
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", list));
    setHitAnim(loadPlistForAnimationWithName("hitAnim", list));
    setTravelAnim(loadPlistForAnimationWithName("travelAnim", list));
}

void Insectidroid::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        BossFight::waitHidden(*this, profile());
        break;
    case kStateTakingDamage:
        if (eng::RefPtr<eng::FiniteTimeAction> hit = BossFight::takeHit(hitAnim)) runAction(hit);
        break;
    case kStateTravelling:
        if (travelSequence) runAction(travelSequence);
        break;
    case kStateDead:
        BossFight::die(*this, profile(), deathAnim);
        break;
    default:
        break;
    }
}

void Insectidroid::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    BossFight::step(*this, objects, judgeHit);
}

void Insectidroid::bossMusic(float dt)
{
    (void)dt;
    unschedule(&Insectidroid::bossMusic);
    BossFight::playMusic(profile());
}

void Insectidroid::moveInRange(float dt)
{
    (void)dt;
    BossFight::moveInRange(*this, profile(), waypoints, travelAnim);
}

void Insectidroid::showBossLife(float dt)
{
    (void)dt;
    BossFight::showGauge(*this);
}

void Insectidroid::updateBossLife(float dt)
{
    (void)dt;
    BossFight::fillGauge(*this);
}

void Insectidroid::activate(float dt)
{
    (void)dt;
    unschedule(&Insectidroid::activate);
    setTravelSequence(twelveLegLoop(*this, waypoints, kPace, travelAnim).get());
    changeState(kStateTravelling);
}

void Insectidroid::remove(float dt)
{
    (void)dt;
    BossFight::remove(*this);
}

void Insectidroid::updateCordsForSprite() { waypoints = BossWaypoints::compute(screenSize, boundingBox().size); }

void Insectidroid::startWeaponA() { schedule(&Insectidroid::weaponA, kWeaponAInterval); }
void Insectidroid::stopWeaponA() { unschedule(&Insectidroid::weaponA); }
void Insectidroid::startWeaponB() { schedule(&Insectidroid::weaponB, kWeaponBInterval); }
void Insectidroid::stopWeaponB() { unschedule(&Insectidroid::weaponB); }

void Insectidroid::weaponA(float dt)
{
    (void)dt;
    fireVolley(*this, kVolleyA, kVolleyAOffsets);
}

void Insectidroid::weaponB(float dt)
{
    (void)dt;
    fireVolley(*this, kVolleyB, kVolleyBOffsets);
}
