// One shot of the player's gun (tag 30000, z-order 20 in the level layer).
//
// Created by the ship at its own position and rotation, it flies straight
// ahead at 6 points per frame from its first pass of the level loop until it
// leaves the screen (with 40 points of grace above the top edge), its 5.0 s
// lifetime ends, or whatever it hit changes it to kStateDead. It tests no
// collisions itself: enemies, bosses and astronauts test against shots.
#pragma once

#include "objects/GameCharacter.h"

class ShuttleWeapon : public GameCharacter {
  public:
    static constexpr float kSpeed = 6.0f; // points per frame
    static constexpr float kLifetimeSeconds = 5.0f;
    static constexpr float kTopGrace = 40.0f; // points beyond the top edge

    static eng::RefPtr<ShuttleWeapon> create();
    bool init() override;

    virtual float getWeaponAngle() const { return weaponAngle; }
    virtual void setWeaponAngle(float a) { weaponAngle = a; }
    virtual int getWeaponLevel() const { return weaponLevel; }
    virtual void setWeaponLevel(int l) { weaponLevel = l; }

    void changeState(CharacterStates newState) override;
    // True (and the shot is dead and gone) once its centre has left the
    // screen; the top edge allows kTopGrace points more.
    bool isOutsideOfScreen();
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;

    static float DegreesToRadians2ShuttleWeapon(float degrees);

    [[nodiscard]] float getSpeed() const { return speed; }
    [[nodiscard]] float getHeading() const { return heading; }

  protected:
    float speed = 0;
    float heading = 0; // radians
    eng::Vec2 shotPosition;
    float weaponAngle = 0;
    int weaponLevel = 0;
};
