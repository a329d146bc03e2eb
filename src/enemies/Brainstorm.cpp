#include "enemies/Brainstorm.h"

#include "enemies/EnemyHits.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyStates.h"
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
constexpr BeamStep kBeams[] = {
    {{-3, 35}, 0},
    {{34, 3}, 90},
    {{2, -34}, 180},
    {{-35, -2}, 270},
};

// Half the box beyond every edge.
const EnemyPlacement::EdgeGaps kEntryGaps{EdgeGap{1, 0, 0}, EdgeGap{1, 0, 0}, EdgeGap{1, 0, 0}, EdgeGap{1, 0, 0}};

void keepLastFrame(eng::Animation* animation)
{
    if (animation) animation->setRestoreOriginalFrame(false);
}

} // namespace

eng::RefPtr<Brainstorm> Brainstorm::create() { return eng::createWithInit<Brainstorm>(); }

bool Brainstorm::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kObjectTypeBrainstorm);
    setCharacterHealth(200);
    setDamagePower(25);
    setCharacterScoreValue(300);
    setCharacterState(kStateSpawning);
    vulnerable = true;
    initAnimations();
    schedule(&Brainstorm::shootA, kTravelSeconds);
    return true;
}

void Brainstorm::initAnimations()
{
    loadStandardAnimations("brainstorm");
    setAttackAnim(loadPlistForAnimationWithName("attackAnim", "brainstorm").get());
    setWeaponAnim(loadPlistForAnimationWithName("weaponAnim", "brainstorm").get());
    for (eng::Animation* a : {deathAnim.get(), hitAnim.get(), travelAnim.get(), attackAnim.get(), weaponAnim.get()})
        keepLastFrame(a);
}

void Brainstorm::placeOnScreen()
{
    setTravelSequence(EnemyPlacement::diagonalPath(getPositionTag(), travelAnim.get()).get());
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize, kEntryGaps);
}

void Brainstorm::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        placeOnScreen();
        break;
    case kStateTakingDamage:
        EnemyStates::takeDamage(*this, "SFX_GLASS_BREAK", hitAnim.get());
        break;
    case kStateTravelling:
        setVisible(true);
        vulnerable = true;
        if (travelSequence) runAction(travelSequence.get());
        break;
    case kStateAttacking:
        vulnerable = false;
        if (eng::RefPtr<eng::FiniteTimeAction> pose = EnemyPlacement::playOnce(attackAnim.get())) runAction(pose.get());
        break;
    case kStateDead:
        // A kill between two steps ends the cycle: no further beam.
        unschedule(&Brainstorm::shootA);
        unschedule(&Brainstorm::shootB);
        unschedule(&Brainstorm::shootC);
        unschedule(&Brainstorm::shootD);
        unschedule(&Brainstorm::continueTravel);
        dieWith("SFX_EXPLOSION_1", true);
        break;
    default:
        break;
    }
}

void Brainstorm::fireBeam(int step)
{
    stopAllActions();
    changeState(kStateAttacking);
    // Whole points (fractions dropped) keep the beams on the picture's pixels.
    const eng::Vec2 at{std::trunc(getPosition().x), std::trunc(getPosition().y)};
    setPosition(at);
    GameManager::sharedGameManager()->playSoundEffect("SFX_BRAINSTORM_WEAPON_A");
    const BeamStep& beam = kBeams[step];
    EnemyWeapon::launch(getParent(), kBeamTag, beam.rotation, 0, at + beam.offset, weaponAnim.get());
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

void Brainstorm::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    // Hits count only while it travels; during an attack they are refused.
    stepWithHitRule(objects, [this](GameCharacter& enemy, GameCharacter& hitBy) {
        if (vulnerable)
            EnemyHits::takeDoubleDamage(enemy, hitBy);
        else
            GameManager::sharedGameManager()->playSoundEffect("SFX_WEAPON_DENIED");
    });
}
