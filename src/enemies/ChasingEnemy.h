// What KillDrill and Shard share: they differ only in their profile rows and
// how far beyond each edge they start. A chaser enters from an edge and,
// every 0.125 s, turns within a quarter of a second towards where the ship
// is and heads there at pixelSpeed points per second:
// one move that takes each new aim as its goal, so it moves on every step.
// Touching the ship destroys it with its full death; it drops nothing.
#pragma once

#include "enemies/Enemy.h"
#include "enemies/EnemyPlacement.h"

#include <optional>

class ChasingEnemy : public Enemy {
  public:
    static constexpr float kAimInterval = 0.125f; // seconds between two aims
    static constexpr float kTurnSeconds = 0.25f;
    static constexpr int kAimActionTag = 90210;  // the turn towards the ship
    static constexpr int kMoveActionTag = 90211; // the chase move (ChaseMove)

    // Only the start point: no rotation, no path.
    void placeOnScreen() override;
    // The aiming step, run by the repeating timer while the chaser travels.
    void updatePosition(float dt = 0);

    // True once it has been within the removal margins: only then does
    // crossing them remove it (a start beyond the top edge may lie outside).
    bool hasEntered() const { return entered; }

    // The rotation that turns a picture facing down at rotation 0 towards a
    // target lying `towards` away. Empty when the target is right here.
    static std::optional<float> aimRotation(eng::Vec2 towards);

  protected:
    // The chase speed is the row's pixelSpeed; `entryGaps` says how far beyond
    // each edge it starts.
    ChasingEnemy(const EnemyProfile* row, const EnemyPlacement::EdgeGaps& entryGaps) : Enemy(row), entryGaps(entryGaps)
    {
    }
    // The aim starts with the travel.
    void beginTravel() override { schedule(&ChasingEnemy::updatePosition, kAimInterval); }
    void beforeDeath() override { unschedule(&ChasingEnemy::updatePosition); }
    // Notes when it has entered: only then does crossing the margins count.
    bool hasLeftField() override;

    const EnemyPlacement::EdgeGaps& entryGaps;
    bool entered = false;
};
