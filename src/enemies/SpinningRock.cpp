/*
 * Sets a rock on a straight crossing and builds the move that carries it to the stored exit point
 * while it turns, so placement must come before the move.
 */
#include "enemies/SpinningRock.h"

#include "actions/Actions.h"
#include "enemies/EnemyPlacement.h"

namespace {

constexpr float kSpeed = 20;       // points per second
constexpr float kSpinSeconds = 20; // for kSpinDegrees: 36 degrees per second
constexpr float kSpinDegrees = 720;

} // namespace

void SpinningRock::placeOnScreen()
{
    exitPoint = EnemyPlacement::placeStraight(*this, getPositionTag(), getOffsetTag(), screenSize);
}

eng::RefPtr<eng::Action> SpinningRock::travelMove()
{
    return EnemyPlacement::straightMove(getPosition(), exitPoint, kSpeed,
                                        eng::RotateBy::create(kSpinSeconds, kSpinDegrees).get());
}
