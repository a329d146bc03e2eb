// Crosses the play field in a straight line at 20 points per second. When
// shot down it releases a BubbleBug (tag 11200, health 80) where it died; a
// scout that leaves the field unharmed releases nothing.
#pragma once

#include "level/GameCharacter.h"

class Scout : public GameCharacter {
  public:
    static eng::RefPtr<Scout> create();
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
    void remove(float dt = 0);

    // Where the straight path ends, beyond the far edge.
    eng::Vec2 getExitPoint() const { return exitPoint; }

  protected:
    void releaseBubbleBug();

    eng::Vec2 exitPoint;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Animation> hitAnim;
    eng::RefPtr<eng::Animation> travelAnim;
};
