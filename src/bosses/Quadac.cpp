/*
 * Runs a boss that fires pairs of shots in opposite directions while its own rotation aims them.
 * The attack loop brackets each turn of the body with the start and stop of one of two timers, and
 * each timer call reads the rotation afresh, so the turn spreads the shots without any aiming
 * code. The shine is a separate node in the parent and has to be moved, shown and hidden along
 * with the body.
 */
#include "bosses/Quadac.h"

#include "bosses/BossFight.h"
#include "bosses/BossLoop.h"
#include "bosses/BossVolley.h"

namespace {

constexpr float kWeaponACInterval = 1.0f;
constexpr float kWeaponBDInterval = 0.5f;

// Every shot leaves from the centre; its anchor puts its picture on the
// side it flies to. The rotation is the body's at the moment of firing.
constexpr int kShotZOrder = 9;
constexpr eng::Vec2 kFromCentre[] = {{0, 0}};
struct QuadacShot {
    int tag;
    eng::Vec2 anchor;
};
// The anchors of a pair are opposite corners of the picture, so its two shots lie on either side
// of the centre.
constexpr QuadacShot kShotsAC[] = {{10310, {0, 0}}, {10330, {1, 1}}};
constexpr QuadacShot kShotsBD[] = {{10320, {0, 1}}, {10340, {1, 0}}};

// Only the square at the centre of the body can be hurt.
constexpr eng::Rect kCore{{-28, -28}, {56, 56}};

// The core spans -28 to 28 on both axes about the centre; an empty verdict lets the hit count.
HitVerdict judgeHit(const GameCharacter& boss, const GameCharacter& shot)
{
    if (BossFight::touches(boss, shot, kCore)) return {};
    return {false, "SFX_WEAPON_DENIED"};
}

void fire(GameCharacter& boss, std::span<const QuadacShot> kinds)
{
    for (const QuadacShot& kind : kinds)
        fireVolley(boss, {kind.tag, boss.getRotation(), kShotZOrder, kind.anchor}, kFromCentre);
}

} // namespace

eng::RefPtr<Quadac> Quadac::create() { return eng::createWithInit<Quadac>(); }

HitZone Quadac::hitZone() { return judgeHit; }

void Quadac::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    followWithShine();
    Boss::updateStateWithDeltaTime(dt, objects);
    followWithShine();
}

void Quadac::afterDescent()
{
    if (eng::Node* s = shine()) s->setVisible(true);
}

const BossProfile& Quadac::profile() const { return *findBossProfile(kObjectTypeQuadac); }

void Quadac::attackAnimation()
{
    constexpr float kCue = 1.0f; // seconds from a timer's start to the turn
    BossLoopBuilder loop(waypoints, profile().arrival);
    loop.leg({4, 0}, 50).call(this, &Quadac::startWeaponAC).wait(kCue);
    // From rotation 0 this takes the A and C pair from a diagonal to an axis; the later turn for B
    // and D goes from 45 to 90 degrees, back to a diagonal.
    loop.then(eng::RotateBy::create(1, 45).get()).call(this, &Quadac::stopWeaponAC);
    loop.leg({2, 2}, 100);
    loop.leg({4, 4}, 100).call(this, &Quadac::startWeaponBD).wait(kCue);
    loop.then(eng::RotateBy::create(1, 45).get()).call(this, &Quadac::stopWeaponBD);
    loop.leg({0, 2}, 100).leg({0, 0}, 100).leg({0, 2}, 100);
    // 45 + 45 + 2070 = 2160 degrees, six whole turns a pass.
    loop.leg({2, 2}, 100).call(this, &Quadac::startWeaponAC).wait(kCue);
    // At 2070 degrees in 20 s the body turns 103.5 degrees a second, so pairs fired 1 s apart
    // leave 103.5 degrees apart and do not retrace the same line.
    loop.then(eng::RotateBy::create(20, 2070).get()).call(this, &Quadac::stopWeaponAC).wait(1);
    setTravelSequence(loop.build(travelAnim.get()).get());
    changeState(kStateTravelling);
}

void Quadac::startWeaponAC() { schedule(&Quadac::weaponAC, kWeaponACInterval); }
void Quadac::stopWeaponAC() { unschedule(&Quadac::weaponAC); }
void Quadac::startWeaponBD() { schedule(&Quadac::weaponBD, kWeaponBDInterval); }
void Quadac::stopWeaponBD() { unschedule(&Quadac::weaponBD); }

void Quadac::weaponAC(float dt)
{
    (void)dt;
    fire(*this, kShotsAC);
}

void Quadac::weaponBD(float dt)
{
    (void)dt;
    fire(*this, kShotsBD);
}

// Null while the boss has no parent or the parent has no shine; callers check.
eng::Node* Quadac::shine() const { return getParent() ? getParent()->getChildByTag(kShineTag) : nullptr; }

void Quadac::followWithShine()
{
    if (eng::Node* s = shine()) s->setPosition(getPosition());
}

void Quadac::hideExtraParts()
{
    if (eng::Node* s = shine()) s->setVisible(false);
}
