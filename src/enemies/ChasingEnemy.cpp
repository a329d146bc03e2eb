#include "enemies/ChasingEnemy.h"

#include "actions/Actions.h"
#include "core/DetMath.h"
#include "enemies/ChaseMove.h"
#include "enemies/EnemyHits.h"
#include "manager/GameRules.h"

#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// The ship cannot be chased while it is down, being placed or out of fuel.
bool canBeChased(const GameCharacter& ship)
{
    const CharacterStates s = ship.getCharacterState();
    return s != kStateDead && s != kStateSpawning && s != kStateOutOfFuel;
}

} // namespace

void ChasingEnemy::placeOnScreen()
{
    EnemyPlacement::placeAtEntry(*this, getPositionTag(), getOffsetTag(), screenSize, entryGaps);
}

std::optional<float> ChasingEnemy::aimRotation(eng::Vec2 towards)
{
    if (towards.x == 0 && towards.y == 0) return std::nullopt;
    // atan of d.y / d.x, with the vertical cases (d.x = 0) taken as +-90.
    const float a =
        towards.x == 0 ? (towards.y > 0 ? 90.0f : -90.0f) : eng::atan(towards.y / towards.x) * kDegreesPerRadian;
    return towards.x < 0 ? 180 - a - 90 : -a - 90;
}

void ChasingEnemy::updatePosition(float dt)
{
    (void)dt;
    const eng::Node* level = getParent();
    auto* ship = level ? GameCharacter::from(level->getChildByTag(GameRules::kShipTag)) : nullptr;
    if (!ship || !canBeChased(*ship)) return;
    const eng::Vec2 target = ship->getPosition();
    if (target.x < 0 || target.x > screenSize.width || target.y < 0 || target.y > screenSize.height) return;

    const eng::Vec2 from = getPosition();
    // On the ship's very spot the aim is undefined: the rotation stays.
    const float rotation = aimRotation(target - from).value_or(getRotation());
    stopActionByTag(kAimActionTag);
    eng::RefPtr<eng::RotateTo> turn = eng::RotateTo::create(kTurnSeconds, rotation);
    turn->setTag(kAimActionTag);
    runAction(turn.get());
    // The running move takes the new goal; the first aim starts it.
    if (auto* move = dynamic_cast<ChaseMove*>(getActionByTag(kMoveActionTag))) {
        move->setGoal(target);
        return;
    }
    eng::RefPtr<ChaseMove> move = ChaseMove::create(float(getPixelSpeed()), target);
    move->setTag(kMoveActionTag);
    runAction(move.get());
}

bool ChasingEnemy::hasLeftField()
{
    if (!isOutsideOfScreen()) {
        entered = true;
        return false;
    }
    return entered;
}
