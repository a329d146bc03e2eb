#include "bosses/Mastermind.h"

#include "bosses/BossFight.h"
#include "bosses/BossVolley.h"
#include "bosses/TwelveLegLoop.h"
#include "enemies/EnemyStates.h"

namespace {

const BossProfile& profile() { return *findBossProfile(kObjectTypeMastermind); }

constexpr float kWeaponAInterval = 0.25f;
constexpr float kWeaponBInterval = 0.15f;
constexpr TwelveLegPace kIntactPace{50, 100, false};
constexpr TwelveLegPace kCrackedPace{75, 125, false};
constexpr int kCrackLife = 20; // the dome cracks at or below this boss life

constexpr BossVolley kIntactVolley{10210, 0, 3, 9};
constexpr BossVolley kCrackedVolley{10210, 0, 6, 9};
constexpr eng::Vec2 kVolleyOffsets[] = {{0, -16}};

constexpr eng::Rect kDome{{-42, 18}, {86, 14}};
constexpr eng::Rect kRim{{-49, 6}, {100, 12}};

HitVerdict judgeHit(const GameCharacter& boss, const GameCharacter& shot)
{
    if (BossFight::touches(boss, shot, kDome)) return {false, "SFX_WEAPON_DENIED_FIRE"};
    if (BossFight::touches(boss, shot, kRim)) return {false, "SFX_WEAPON_DENIED"};
    return {};
}

} // namespace

eng::RefPtr<Mastermind> Mastermind::create() { return eng::createWithInit<Mastermind>(); }

bool Mastermind::init()
{
    if (!GameCharacter::init()) return false;
    screenSize = GameManager::sharedGameManager()->contentSize();
    BossFight::applyProfile(*this, profile());
    cracked = false;
    initAnimations();
    return true;
}

void Mastermind::initAnimations()
{
    const char* list = profile().animationList;
    setDeathAnim(loadPlistForAnimationWithName("deathAnim", list));
    setHitAnim(loadPlistForAnimationWithName("hitAnim", list));
    setTravelAnim(loadPlistForAnimationWithName("travelAnim", list));
    setTravelAnimB(loadPlistForAnimationWithName("travelAnimB", list));
}

void Mastermind::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        BossFight::waitHidden(*this, profile());
        break;
    case kStateTakingDamage: {
        eng::RefPtr<eng::FiniteTimeAction> hit = BossFight::takeHit(hitAnim);
        if (!cracked && BossLife::current() <= kCrackLife) {
            GameManager::sharedGameManager()->playSoundEffect("SFX_GLASS_BREAK");
            cracked = true;
            // The intact loop keeps running beside the cracked one.
            attackAnimation();
        }
        if (hit) runAction(hit);
        break;
    }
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

void Mastermind::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    BossFight::step(*this, objects, judgeHit);
}

void Mastermind::bossMusic(float dt)
{
    (void)dt;
    unschedule(&Mastermind::bossMusic);
    BossFight::playMusic(profile());
}

void Mastermind::moveInRange(float dt)
{
    (void)dt;
    BossFight::moveInRange(*this, profile(), waypoints, travelAnim);
}

void Mastermind::showBossLife(float dt)
{
    (void)dt;
    BossFight::showGauge(*this);
}

void Mastermind::updateBossLife(float dt)
{
    (void)dt;
    BossFight::fillGauge(*this);
}

void Mastermind::activate(float dt)
{
    (void)dt;
    unschedule(&Mastermind::activate);
    attackAnimation();
}

void Mastermind::attackAnimation()
{
    const TwelveLegPace pace = cracked ? kCrackedPace : kIntactPace;
    setTravelSequence(twelveLegLoop(*this, waypoints, pace, cracked ? travelAnimB : travelAnim).get());
    changeState(kStateTravelling);
}

void Mastermind::remove(float dt)
{
    (void)dt;
    BossFight::remove(*this);
}

void Mastermind::updateCordsForSprite() { waypoints = BossWaypoints::compute(screenSize, boundingBox().size); }

void Mastermind::startWeaponA() { schedule(&Mastermind::weaponA, kWeaponAInterval); }
void Mastermind::stopWeaponA() { unschedule(&Mastermind::weaponA); }
void Mastermind::startWeaponB() { schedule(&Mastermind::weaponB, kWeaponBInterval); }
void Mastermind::stopWeaponB() { unschedule(&Mastermind::weaponB); }

void Mastermind::weaponA(float dt)
{
    (void)dt;
    fireVolley(*this, cracked ? kCrackedVolley : kIntactVolley, kVolleyOffsets);
}

// Timer B runs on the loop's cues like the other bosses' but has no gun.
void Mastermind::weaponB(float dt) { (void)dt; }
