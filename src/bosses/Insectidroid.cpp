/*
 * Supplies the weapons, hit test and pace for a boss flying the shared twelve-leg loop. Two
 * independent timers each fire a pair of shots, and the loop's cues switch them on and off. The
 * hit test turns away shots that meet one strip.
 */
#include "bosses/Insectidroid.h"

#include "bosses/BossFight.h"
#include "bosses/BossVolley.h"
#include "bosses/TwelveLegLoop.h"

namespace {

constexpr float kWeaponAInterval = 0.25f;
constexpr float kWeaponBInterval = 0.15f;
constexpr TwelveLegPace kPace{75, 125, true};

constexpr BossVolley kVolleyA{10110, 180, 10};
// A boss at (160, 400) fires this pair from (182, 369) and (138, 369).
constexpr eng::Vec2 kVolleyAOffsets[] = {{22, -31}, {-22, -31}};
constexpr BossVolley kVolleyB{10120, 180, 10};
constexpr eng::Vec2 kVolleyBOffsets[] = {{6, -30}, {-6, -30}};

// Shots meeting the strip across the head are turned away.
constexpr eng::Rect kDeniedStrip{{-14, 19}, {30, 10}};

HitVerdict judgeHit(const GameCharacter& boss, const GameCharacter& shot)
{
    // The strip covers x from -14 to 16 and y from 19 to 29; a shot that misses it gets the
    // default verdict.
    if (BossFight::touches(boss, shot, kDeniedStrip)) return {false, "SFX_WEAPON_DENIED_FIRE"};
    return {};
}

} // namespace

eng::RefPtr<Insectidroid> Insectidroid::create() { return eng::createWithInit<Insectidroid>(); }

HitZone Insectidroid::hitZone() { return judgeHit; }

void Insectidroid::attackAnimation()
{
    setTravelSequence(twelveLegLoop(*this, waypoints, kPace, travelAnim.get()).get());
    changeState(kStateTravelling);
}

const BossProfile& Insectidroid::profile() const { return *findBossProfile(kObjectTypeInsectidroid); }

// The method itself identifies the timer, so stopping must name the same one; A and B can run
// together.
void Insectidroid::startWeaponA() { schedule(&Insectidroid::weaponA, kWeaponAInterval); }
void Insectidroid::stopWeaponA() { unschedule(&Insectidroid::weaponA); }
void Insectidroid::startWeaponB() { schedule(&Insectidroid::weaponB, kWeaponBInterval); }
void Insectidroid::stopWeaponB() { unschedule(&Insectidroid::weaponB); }

void Insectidroid::weaponA(float dt)
{
    (void)dt;
    // Fires nothing once the boss is dead, so a timer still running then does no harm.
    fireVolley(*this, kVolleyA, kVolleyAOffsets);
}

void Insectidroid::weaponB(float dt)
{
    (void)dt;
    fireVolley(*this, kVolleyB, kVolleyBOffsets);
}
