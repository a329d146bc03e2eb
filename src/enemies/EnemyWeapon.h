// Every hostile shot. A shot flies straight at a constant number of points
// per frame, lives at most 10 s and is removed as soon as its centre reaches
// an edge of the play field; the beam kind (tag 11610) stays where it was put
// and lasts as long as its animation. The shot never tests collisions: the
// ship looks for hostile tags and reads getDamagePower().
#pragma once

#include "objects/GameCharacter.h"

class EnemyWeapon : public GameCharacter {
  public:
    static eng::RefPtr<EnemyWeapon> create();
    bool init() override;

    static constexpr int kShotZOrder = 20; // above the enemies (10), below the ship

    // The launch protocol every shooter follows: picture, tag and speed from
    // the kind table, kStateSpawning, rotation, beam animation, position,
    // then added to `level` at `zOrder` (20 unless the shooter says
    // otherwise). Returns the shot (owned by the level), or null when the
    // tag or its picture is unknown. A shooter that fires a kind at another
    // speed sets it on the shot it gets back.
    static EnemyWeapon* launch(eng::Node* level, int tag, float rotation, eng::Vec2 position,
                               eng::Animation* beamAnim = nullptr, int zOrder = kShotZOrder);

    void changeState(CharacterStates newState) override;
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;
    // True (and the shot removed) once the centre is on or beyond an edge.
    bool isOutsideOfScreen();
    void killOff();

    virtual eng::Animation* getWeaponAnim() const { return weaponAnim.get(); }
    virtual void setWeaponAnim(eng::Animation* anim) { weaponAnim = eng::RefPtr(anim); }
    virtual float getWeaponAngle() const { return weaponAngle; }
    virtual void setWeaponAngle(float v) { weaponAngle = v; }
    virtual float getFireSpeed() const { return fireSpeed; }
    virtual void setFireSpeed(float v) { fireSpeed = v; }
    virtual float getWeaponLevel() const { return weaponLevel; }
    virtual void setWeaponLevel(float v) { weaponLevel = v; }

    // Radians, fixed when the shot starts to fly.
    float getHeading() const { return heading; }

  protected:
    float heading = 0;
    eng::Vec2 shotPosition;
    // Kept so that a beam outlives a shooter removed before the beam starts.
    eng::RefPtr<eng::Animation> weaponAnim;
    float weaponAngle = 0;
    float fireSpeed = 0; // points per frame
    float weaponLevel = 0;
};

// degrees x pi / 180 in double precision, returned as float.
float DegreesToRadians2EnemyWeapon(float degrees);
