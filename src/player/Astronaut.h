// A stranded astronaut (tag 50100 + entry index, z-order 10 in the level).
//
// It drifts in from the edge its position tag names along a zig-zag, calls
// for help every 5 s, and is rescued (1000 points, one more on the
// GameManager's count) when the ship touches it. A shot from the ship kills
// it and is spent in doing so. Leaving the screen removes it uncounted.
#pragma once

#include "actions/Action.h"
#include "manager/GameRules.h"
#include "objects/GameCharacter.h"

class Astronaut : public GameCharacter {
  public:
    static constexpr int kTagBase = GameRules::kAstronautTagBase;
    static constexpr int kScoreValue = 1000;
    static constexpr const char* kFirstFrame = "Astronaut-1000.png";
    static constexpr float kSOSSeconds = 5.0f;
    static constexpr float kDriftStep = 20.0f;  // points per 1.0 s move
    static constexpr unsigned kDriftPairs = 11; // 22 moves, 22 s
    static constexpr float kPickupRemoveSeconds = 0.15f;
    static constexpr float kDeadRemoveSeconds = 1.0f;
    static constexpr float kEdgeMargin = 4.0f; // points beyond half the box

    static eng::RefPtr<Astronaut> create();
    bool init() override;

    virtual eng::Animation* getIdleAnim() const { return idleAnim.get(); }
    virtual void setIdleAnim(eng::Animation* a) { idleAnim = eng::RefPtr(a); }
    virtual eng::Animation* getPickupAnim() const { return pickupAnim.get(); }
    virtual void setPickupAnim(eng::Animation* a) { pickupAnim = eng::RefPtr(a); }
    virtual eng::Animation* getDeathAnim() const { return deathAnim.get(); }
    virtual void setDeathAnim(eng::Animation* a) { deathAnim = eng::RefPtr(a); }
    virtual eng::Action* getIdleSequence() const { return idleSequence.get(); }
    virtual void setIdleSequence(eng::Action* a) { idleSequence = eng::RefPtr(a); }

    void initAnimations();
    // Places it at its entry edge and builds the drift (the idle sequence:
    // 11 pairs of 1.0 s zig-zag moves); nothing runs yet.
    void placeOnScreen();
    void changeState(CharacterStates newState) override;
    void playSOS(float dt = 0);
    void remove(float dt = 0);
    // Half the bounding box plus 4 points.
    [[nodiscard]] eng::Size offScreenPadding() const;
    [[nodiscard]] bool isOutsideOfScreen() const;
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override;

  protected:
    unsigned sosSound = 0;
    eng::RefPtr<eng::Animation> idleAnim;
    eng::RefPtr<eng::Animation> pickupAnim;
    eng::RefPtr<eng::Animation> deathAnim;
    eng::RefPtr<eng::Action> idleSequence;

  private:
    void removeNow();
};
