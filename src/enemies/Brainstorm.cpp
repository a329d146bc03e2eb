/*
 * Alternates a diagonal path with a volley of four beams. The shoot steps and continueTravel form
 * a ring of timers: each cancels itself, does its work and schedules the next, so with travel
 * starting at 0 s the beams come at 4, 5, 6 and 7 s and travel resumes at 8 s. fireBeam asks for
 * kStateAttacking through changeState, which reaches enterOwnState to refuse hits and play the
 * pose. The change back to kStateTravelling runs beginTravel, which accepts hits again.
 */
#include "enemies/Brainstorm.h"

#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyWeapon.h"
#include "manager/GameManager.h"

#include <cmath>

namespace {

constexpr int kBeamTag = 11610;

// Where each beam stands from the whole-point centre, and its rotation.
struct BeamStep {
    eng::Vec2 offset;
    float rotation;
};
// Indexed by the step passed to fireBeam, so the row order is the firing order.
constexpr BeamStep kBeams[] = {
    {{-3, 35}, 0},
    {{34, 3}, 90},
    {{2, -34}, 180},
    {{-35, -2}, 270},
};

// Half the box beyond every edge.
const EnemyPlacement::EdgeGaps kEntryGaps{EdgeGap{1, 0, 0}, EdgeGap{1, 0, 0}, EdgeGap{1, 0, 0}, EdgeGap{1, 0, 0}};

} // namespace

eng::RefPtr<Brainstorm> Brainstorm::create() { return eng::createWithInit<Brainstorm>(); }

Brainstorm::Brainstorm() : Enemy(findEnemyProfile(kObjectTypeBrainstorm)) {}

bool Brainstorm::init()
{
    if (!Enemy::init()) return false;
    schedule(&Brainstorm::shootA, kTravelSeconds);
    return true;
}

void Brainstorm::initAnimations()
{
    Enemy::initAnimations();
    setAttackAnim(loadPlistForAnimationWithName("attackAnim", "brainstorm").get());
    setWeaponAnim(loadPlistForAnimationWithName("weaponAnim", "brainstorm").get());
}

void Brainstorm::placeOnScreen()
{
    // The path is built once here and kept; the same sequence is run again when travel resumes
    // after an attack.
    setTravelSequence(EnemyPlacement::diagonalPath(getPositionTag(), animationAlongMove()).get());
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize, kEntryGaps);
}

void Brainstorm::enterOwnState(CharacterStates newState)
{
    if (newState != kStateAttacking) return;
    vulnerable = false;
    if (eng::RefPtr<eng::FiniteTimeAction> pose = EnemyPlacement::playOnce(attackAnim.get())) runAction(pose.get());
}

void Brainstorm::beforeDeath()
{
    // Whichever step of the ring is pending at death is not tracked, so all five are cancelled.
    unschedule(&Brainstorm::shootA);
    unschedule(&Brainstorm::shootB);
    unschedule(&Brainstorm::shootC);
    unschedule(&Brainstorm::shootD);
    unschedule(&Brainstorm::continueTravel);
}

void Brainstorm::fireBeam(int step)
{
    // The travel path must stop before the position is snapped below, or it would go on moving the
    // enemy away from its beam.
    stopAllActions();
    changeState(kStateAttacking);
    // Whole points (fractions dropped) keep the beams on the picture's pixels.
    const eng::Vec2 at{std::trunc(getPosition().x), std::trunc(getPosition().y)};
    setPosition(at);
    GameManager::sharedGameManager()->playSoundEffect("SFX_BRAINSTORM_WEAPON_A");
    const BeamStep& beam = kBeams[step];
    // From (100.7, 200.4) the enemy snaps to (100, 200), and step 1 puts its beam at (134, 203)
    // with rotation 90.
    EnemyWeapon::launch(getParent(), kBeamTag, beam.rotation, at + beam.offset, weaponAnim.get());
}

void Brainstorm::shootA(float dt)
{
    (void)dt;
    unschedule(&Brainstorm::shootA);
    fireBeam(0);
    schedule(&Brainstorm::shootB, kBeamSeconds);
}

void Brainstorm::shootB(float dt)
{
    (void)dt;
    unschedule(&Brainstorm::shootB);
    fireBeam(1);
    schedule(&Brainstorm::shootC, kBeamSeconds);
}

void Brainstorm::shootC(float dt)
{
    (void)dt;
    unschedule(&Brainstorm::shootC);
    fireBeam(2);
    schedule(&Brainstorm::shootD, kBeamSeconds);
}

void Brainstorm::shootD(float dt)
{
    (void)dt;
    unschedule(&Brainstorm::shootD);
    fireBeam(3);
    schedule(&Brainstorm::continueTravel, kBeamSeconds);
}

void Brainstorm::continueTravel(float dt)
{
    (void)dt;
    unschedule(&Brainstorm::continueTravel);
    stopAllActions();
    changeState(kStateTravelling);
    schedule(&Brainstorm::shootA, kTravelSeconds);
}
