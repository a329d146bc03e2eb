// The straight shooter with the quick double shot: it crosses the field in a
// straight line at 30 points a second and every 2 s fires two shots 0.25 s
// apart straight ahead, in its direction of travel.
#pragma once

#include "level/GameCharacter.h"

class Brainchild : public GameCharacter {
  public:
    static eng::RefPtr<Brainchild> create();
    bool init() override;

    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = a; }
    virtual eng::Animation* getHitAnim() const { return hitAnim.get(); }
    virtual void setHitAnim(eng::Animation* a) { hitAnim = a; }
    virtual eng::Animation* getTravelAnim() const { return travelAnim.get(); }
    virtual void setTravelAnim(eng::Animation* a) { travelAnim = a; }

    void initAnimations();
    void placeOnScreen();
    void changeState(CharacterStates newState) override;
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;
    eng::Size offScreenPadding() const;
    bool isOutsideOfScreen() const;
    // Cancels its own timer, hides the enemy and removes it with clean-up.
    void remove(float dt = 0);

    // The first shot of a pair, every 2.0 s from placement; it starts the
    // one-shot timer of the second.
    void shootA(float dt = 0);
    void shootB(float dt = 0);
    // A straight move to the destination at pixelSpeed from where it stands.
    void updatePosition();

    eng::Vec2 getDestination() const { return destination; }

  protected:
    // One shot from the launch point ahead of the centre, with its rotation.
    void fireOne();

    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
    eng::Vec2 destination;
};
