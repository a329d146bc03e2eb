/*
 * Runs a boss with two phases split by the cracked flag. A hit that leaves the boss life low
 * enough sets the flag and starts a second, faster loop. The flag also picks the travel animation
 * and the shot speed, while the hit zones stay the same in both phases.
 */
#include "bosses/Mastermind.h"

#include "bosses/BossFight.h"
#include "bosses/BossVolley.h"
#include "bosses/TwelveLegLoop.h"

namespace {

constexpr float kWeaponAInterval = 0.25f;
constexpr float kWeaponBInterval = 0.15f;
constexpr TwelveLegPace kIntactPace{50, 100, false};
constexpr TwelveLegPace kCrackedPace{75, 125, false};
constexpr int kCrackLife = 20; // the dome cracks at or below this boss life

// Until the dome cracks the shots fly at half their kind's speed.
constexpr BossVolley kIntactVolley{.tag = 10210, .rotation = 0, .zOrder = 9, .speed = 3.0f};
// Names no speed, so these shots keep the speed of their kind.
constexpr BossVolley kCrackedVolley{.tag = 10210, .rotation = 0, .zOrder = 9};
constexpr eng::Vec2 kVolleyOffsets[] = {{0, -16}};

constexpr eng::Rect kDome{{-42, 18}, {86, 14}};
constexpr eng::Rect kRim{{-49, 6}, {100, 12}};

HitVerdict judgeHit(const GameCharacter& boss, const GameCharacter& shot)
{
    // The dome spans y 18 to 32 and the rim y 6 to 18, so a shot can touch both; the dome is asked
    // first and its sound wins.
    if (BossFight::touches(boss, shot, kDome)) return {false, "SFX_WEAPON_DENIED_FIRE"};
    if (BossFight::touches(boss, shot, kRim)) return {false, "SFX_WEAPON_DENIED"};
    return {};
}

} // namespace

eng::RefPtr<Mastermind> Mastermind::create() { return eng::createWithInit<Mastermind>(); }

bool Mastermind::init()
{
    // Cleared before the base class sets up, so the boss starts out intact.
    cracked = false;
    return Boss::init();
}

void Mastermind::initAnimations()
{
    Boss::initAnimations();
    setTravelAnimB(loadPlistForAnimationWithName("travelAnimB", profile().animationList).get());
}

HitZone Mastermind::hitZone() { return judgeHit; }

void Mastermind::afterHit()
{
    // At life 21 nothing happens; a hit from 23 to 18 cracks the dome just as one to exactly 20
    // does. The flag keeps later hits from cracking it again.
    if (cracked || BossLife::current() > kCrackLife) return;
    GameManager::sharedGameManager()->playSoundEffect("SFX_GLASS_BREAK");
    // Must be set before the attack loop is built, which reads it to choose pace and animation.
    cracked = true;
    // The intact loop keeps running beside the cracked one.
    attackAnimation();
}

const BossProfile& Mastermind::profile() const { return *findBossProfile(kObjectTypeMastermind); }

void Mastermind::attackAnimation()
{
    const TwelveLegPace pace = cracked ? kCrackedPace : kIntactPace;
    setTravelSequence(twelveLegLoop(*this, waypoints, pace, (cracked ? travelAnimB : travelAnim).get()).get());
    changeState(kStateTravelling);
}

void Mastermind::startWeaponA() { schedule(&Mastermind::weaponA, kWeaponAInterval); }
void Mastermind::stopWeaponA() { unschedule(&Mastermind::weaponA); }
void Mastermind::startWeaponB() { schedule(&Mastermind::weaponB, kWeaponBInterval); }
void Mastermind::stopWeaponB() { unschedule(&Mastermind::weaponB); }

void Mastermind::weaponA(float dt)
{
    (void)dt;
    // The flag is read at each shot, so a timer already running changes speed with its first shot
    // after the crack.
    fireVolley(*this, cracked ? kCrackedVolley : kIntactVolley, kVolleyOffsets);
}

// Timer B runs on the loop's cues like the other bosses' but has no gun.
void Mastermind::weaponB(float dt) { (void)dt; }
