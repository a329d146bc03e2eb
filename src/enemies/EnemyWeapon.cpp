/*
 * Creates hostile shots from their kind's row and flies them until they leave the field or run out
 * of time. launch leaves a shot spawning with no action running; its first update sees that and
 * starts the flight, which fixes the heading and starts a timing action. From then on a running
 * action means the shot lives, and the first update that finds none removes it.
 */
#include "enemies/EnemyWeapon.h"

#include "actions/Actions.h"
#include "core/DetMath.h"
#include "enemies/EnemyShotKinds.h"
#include "manager/GameManager.h"
#include "render/SpriteFrameCache.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kLifetime = 10.0f; // seconds of flight at most
constexpr int kBeamTag = 11610;

} // namespace

float DegreesToRadians2EnemyWeapon(float degrees) { return float(double(degrees) * std::numbers::pi / 180.0); }

eng::RefPtr<EnemyWeapon> EnemyWeapon::create() { return eng::createWithInit<EnemyWeapon>(); }

bool EnemyWeapon::init()
{
    if (!GameCharacter::init()) return false;
    screenSize = GameManager::sharedGameManager()->contentSize();
    return true;
}

EnemyWeapon* EnemyWeapon::launch(eng::Node* level, int tag, float rotation, eng::Vec2 position,
                                 eng::Animation* beamAnim, int zOrder)
{
    const EnemyShotKind* kind = findEnemyShotKind(tag);
    // An unknown tag or missing level stops here, before a shot is created.
    if (!level || !kind) return nullptr;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(kind->picture);
    if (!frame) return nullptr;
    eng::RefPtr<EnemyWeapon> shot = create();
    if (!shot) return nullptr;
    shot->setTexture(frame->getTexture());
    shot->setDisplayFrame(frame);
    shot->setTag(tag);
    shot->changeState(kStateSpawning);
    shot->setRotation(rotation);
    shot->setFireSpeed(kind->speed);
    if (beamAnim) shot->setWeaponAnim(beamAnim);
    shot->setPosition(position);
    // The level keeps the shot alive from here on; the local reference ends with the function, so
    // the returned pointer is only good while the shot stays in the level.
    level->addChild(shot.get(), zOrder, tag);
    return shot.get();
}

void EnemyWeapon::changeState(CharacterStates newState)
{
    stopAllActions();
    setCharacterState(newState);
    if (newState == kStateDead) {
        setVisible(false);
        // Removal may drop the last reference to the shot, so nothing of it is touched afterwards.
        removeFromParent(true);
        return;
    }
    if (newState != kStateTravelling) return;

    if (const EnemyShotKind* kind = findEnemyShotKind(getTag())) {
        // Rotation 90 with an offset of -90 would give heading 0, which is flight to the right.
        heading = DegreesToRadians2EnemyWeapon(kind->fixedHeading ? 0.0f : getRotation() + kind->headingOffset);
        setDamagePower(kind->damage);
        if (kind->launchSound) GameManager::sharedGameManager()->playSoundEffect(kind->launchSound);
    }
    shotPosition = getPosition();
    // The delay does nothing itself; it keeps the action count above 0 for ten seconds, and its
    // end is what lets the update remove the shot.
    runAction(eng::DelayTime::create(kLifetime).get());
    if (getTag() == kBeamTag) {
        // The beam drops the delay just started, so its animation alone sets how long it lasts.
        stopAllActions();
        eng::RefPtr<eng::CallFunc> end = eng::CallFunc::create(this, &EnemyWeapon::killOff);
        if (weaponAnim)
            runAction(eng::Sequence::create({eng::Animate::create(weaponAnim.get()), end}).get());
        else
            runAction(end.get());
    }
}

void EnemyWeapon::updateStateWithDeltaTime(float dt, const GameObjectList& objects)
{
    (void)dt;
    (void)objects;
    // Tested before the spawning step, so a shot launched on or beyond an edge is removed without
    // ever flying or playing its launch sound.
    if (isOutsideOfScreen()) return;
    if (numberOfRunningActions() == 0) {
        changeState(getCharacterState() == kStateSpawning ? kStateTravelling : kStateDead);
        return;
    }
    if (getCharacterState() != kStateTravelling) return;
    // Headings grow clockwise on screen while y grows upwards, hence the minus.
    shotPosition.x += fireSpeed * eng::cos(heading);
    // The step is per update and ignores dt: at heading 90 degrees and speed 5, y falls by 5 each
    // call.
    shotPosition.y -= fireSpeed * eng::sin(heading);
    setPosition(shotPosition);
}

bool EnemyWeapon::isOutsideOfScreen()
{
    const eng::Vec2 p = getPosition();
    const bool outside = p.x <= 0 || p.x >= screenSize.width || p.y <= 0 || p.y >= screenSize.height;
    if (outside) changeState(kStateDead);
    // Returns the stored result, because the shot may already be gone.
    return outside;
}

void EnemyWeapon::killOff() { changeState(kStateDead); }
