// The heavier armoured turret: it crosses the field in a straight line at 20
// points a second, and every 3.5 s stops, turns 45 degrees, opens, fires four
// slow, hard-hitting shots outwards, stays open (and vulnerable) for 1 s,
// closes and travels on. Shots that hit it closed are refused; open, each
// hit is a single damage step of 15.
#pragma once

#include "actions/Action.h"
#include "level/GameCharacter.h"

class Gear : public GameCharacter {
  public:
    static eng::RefPtr<Gear> create();
    bool init() override;

    virtual eng::Action* getTravelSequence() const { return travelSequence.get(); }
    virtual void setTravelSequence(eng::Action* a) { travelSequence = a; }
    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = a; }
    virtual eng::Animation* getHitAnim() const { return hitAnim.get(); }
    virtual void setHitAnim(eng::Animation* a) { hitAnim = a; }
    virtual eng::Animation* getTravelAnim() const { return travelAnim.get(); }
    virtual void setTravelAnim(eng::Animation* a) { travelAnim = a; }
    virtual eng::Animation* getArmAnim() const { return armAnim.get(); }
    virtual void setArmAnim(eng::Animation* a) { armAnim = a; }
    virtual eng::Animation* getDisarmAnim() const { return disarmAnim.get(); }
    virtual void setDisarmAnim(eng::Animation* a) { disarmAnim = a; }

    void initAnimations();
    void placeOnScreen();
    void changeState(CharacterStates newState) override;
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;
    eng::Size offScreenPadding() const;
    bool isOutsideOfScreen() const;
    // Cancels its own timer, hides the turret and removes it with clean-up.
    void remove(float dt = 0);

    // The volley, every 3.5 s from placement.
    void shootSchedule(float dt = 0);
    void toggleVulnerable();
    void shoot();
    void resumeState();
    // A straight move to the destination at pixelSpeed from where it stands.
    void updatePosition();

    bool isVulnerable() const { return vulnerable; }
    eng::Vec2 getDestination() const { return destination; }

  protected:
    bool vulnerable = false;
    eng::Vec2 destination;
    eng::RefPtr<eng::Action> travelSequence;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
    eng::RefPtr<eng::Animation> armAnim;
    eng::RefPtr<eng::Animation> disarmAnim;
};
