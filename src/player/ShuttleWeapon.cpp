/*
 * Moves a shot through its states from the level loop. The first pass that finds no action running
 * launches it, later passes step it along a fixed heading, and leaving the screen or outliving its
 * delay action ends it. Each state change first stops the old actions, so an empty action list
 * means the current state has run out.
 */
#include "player/ShuttleWeapon.h"

#include "actions/Actions.h"
#include "core/DetMath.h"
#include "manager/GameManager.h"
#include "player/PlayField.h"

#include <cmath>

eng::RefPtr<ShuttleWeapon> ShuttleWeapon::create() { return eng::createWithInit<ShuttleWeapon>(); }

bool ShuttleWeapon::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kObjectTypeShuttleWeapon);
    return true;
}

float ShuttleWeapon::DegreesToRadians2ShuttleWeapon(float degrees)
{
    return float(double(degrees) * 3.141592653589793 / 180.0);
}

void ShuttleWeapon::changeState(CharacterStates newState)
{
    stopAllActions();
    setCharacterState(newState);
    switch (newState) {
    case kStateDead:
        PlayField::removeFromLevel(*this);
        break;
    case kStateTravelling:
        GameManager::sharedGameManager()->playSoundEffect("SFX_SHUTTLE_WEAPON_1");
        speed = kSpeed;
        shotPosition = getPosition();
        // Rotation 0 gives a heading of -90 degrees: cosine 0, sine -1. The step subtracts the
        // sine, so the shot climbs 6 points a frame; rotation 90 gives heading 0 and flies right.
        heading = DegreesToRadians2ShuttleWeapon(getRotation() - 90.0f);
        // The shot's lifetime.
        runAction(eng::DelayTime::create(kLifetimeSeconds).get());
        break;
    default:
        break;
    }
}

bool ShuttleWeapon::isOutsideOfScreen()
{
    const eng::Size screen = GameManager::sharedGameManager()->contentSize();
    const eng::Vec2 p = getPosition();
    const bool outside = p.x < 0 || p.x > screen.width || p.y < 0 || p.y > screen.height + kTopGrace;
    if (outside) changeState(kStateDead);
    return outside;
}

void ShuttleWeapon::updateStateWithDeltaTime(float, const GameObjectList&)
{
    // The check has already changed the shot to dead, so it must not be moved or relaunched here.
    if (isOutsideOfScreen()) return;
    if (numberOfRunningActions() == 0) {
        changeState(characterState == kStateSpawning ? kStateTravelling : kStateDead);
        return;
    }
    if (characterState != kStateTravelling) return;
    shotPosition.x += speed * eng::cos(heading);
    shotPosition.y -= speed * eng::sin(heading);
    setPosition(shotPosition);
}
