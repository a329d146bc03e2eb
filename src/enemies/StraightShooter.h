// What Bones and Brainchild share: they differ only in their profile rows
// and the numbers below. A straight shooter crosses the field in a straight
// line at pixelSpeed points a second, facing its direction of travel, and
// every 2 s fires a pair of shots straight ahead.
#pragma once

#include "enemies/Enemy.h"
#include "enemies/EnemyShooting.h"

// The numbers that tell one straight shooter from another.
struct StraightShooterNumbers {
    float secondShotSeconds; // from the first shot of a pair to the second
    float launchAhead;       // points ahead of the centre
    EnemyShooting::ShooterShot shot;
};

class StraightShooter : public Enemy {
  public:
    static constexpr float kPairSeconds = 2.0f;

    // Places it, then starts the timer of the pairs.
    void placeOnScreen() override;

    // The first shot of a pair, every 2.0 s from placement; it starts the
    // one-shot timer of the second.
    void shootA(float dt = 0);
    void shootB(float dt = 0);

    eng::Vec2 getDestination() const { return destination; }

  protected:
    StraightShooter(const EnemyProfile* row, const StraightShooterNumbers& numbers) : Enemy(row), numbers(numbers) {}
    // A straight move to the destination at pixelSpeed from where it stands.
    eng::RefPtr<eng::Action> travelMove() override;
    void beforeDeath() override;
    // One shot from the launch point ahead of the centre, with its rotation.
    void fireOne();

    const StraightShooterNumbers& numbers;
    eng::Vec2 destination;
};
