// Sways along the diagonal zigzag and, every 4 s of travel, stops for 4 s to
// attack: a stationary beam up, right, down and left in turn, one second
// each, while shots are refused. Eight hits while it travels destroy it, and
// it may drop a power-up.
#pragma once

#include "enemies/Enemy.h"

class Brainstorm : public Enemy {
  public:
    static constexpr float kTravelSeconds = 4.0f; // between two attacks
    static constexpr float kBeamSeconds = 1.0f;   // between two beams

    static eng::RefPtr<Brainstorm> create();
    Brainstorm();
    // Starts the first attack's timer.
    bool init() override;

    virtual eng::Animation* getAttackAnim() const { return attackAnim.get(); }
    virtual void setAttackAnim(eng::Animation* a) { attackAnim = eng::RefPtr(a); }
    virtual eng::Animation* getWeaponAnim() const { return weaponAnim.get(); }
    virtual void setWeaponAnim(eng::Animation* a) { weaponAnim = eng::RefPtr(a); }

    void initAnimations() override;
    void placeOnScreen() override;

    // The attack cycle, each step a one-shot timer that cancels itself first:
    // four beams one second apart, then the travel on.
    void shootA(float dt = 0);
    void shootB(float dt = 0);
    void shootC(float dt = 0);
    void shootD(float dt = 0);
    void continueTravel(float dt = 0);

    // False while it attacks: hits are refused then.
    bool isVulnerable() const { return vulnerable; }

  protected:
    // Hits count only while it travels; during an attack they are refused.
    bool acceptsHit() override { return vulnerable; }
    void beginTravel() override { vulnerable = true; }
    // A kill between two steps ends the cycle: no further beam.
    void beforeDeath() override;
    // kStateAttacking: refuses hits and strikes the attack pose.
    void enterOwnState(CharacterStates newState) override;

    // Stops, strikes the attack pose on whole-point coordinates and puts the
    // beam of `step` (0 up, 1 right, 2 down, 3 left) there.
    void fireBeam(int step);

    eng::RefPtr<eng::Animation> attackAnim;
    eng::RefPtr<eng::Animation> weaponAnim;
    bool vulnerable = true;
};
