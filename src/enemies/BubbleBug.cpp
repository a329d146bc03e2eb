#include "enemies/BubbleBug.h"

#include "enemies/EnemyPlacement.h"
#include "manager/GameManager.h"

#include <array>

namespace {

constexpr int kMoves = 16;
// Two moves make one full wobble: for tag 1, (10, -40) and (-10, -40) add up to (0, -80) in 3 s,
// so the sideways parts cancel out.
constexpr float kMoveSeconds = 1.5f;

// The wobble A, B for each drift direction (index: positionTag).
constexpr std::array<std::array<eng::Vec2, 2>, 5> kWobble = {{
    {{{0, 0}, {0, 0}}},
    {{{10, -40}, {-10, -40}}}, // down
    {{{-10, 40}, {10, 40}}},   // up
    {{{40, 10}, {40, -10}}},   // right
    {{{-40, -10}, {-40, 10}}}, // left
}};

} // namespace

eng::RefPtr<BubbleBug> BubbleBug::create() { return eng::createWithInit<BubbleBug>(); }

BubbleBug::BubbleBug() : Enemy(findEnemyProfile(kObjectTypeBubbleBug)) {}

void BubbleBug::initAnimations()
{
    Enemy::initAnimations();
    setIntrudingAnim(loadPlistForAnimationWithName("intrudingAnim", "bubblebug").get());
}

void BubbleBug::placeOnScreen()
{
    setRotation(0);
    const int tag = getPositionTag();
    // A bug released by an enemy with no edge of its own stays where it is.
    const std::array<eng::Vec2, 2>& wobble = kWobble[tag >= 1 && tag <= 4 ? std::size_t(tag) : 0];
    setTravelSequence(EnemyPlacement::travelPath(wobble, kMoves, kMoveSeconds, animationAlongMove()).get());
}

void BubbleBug::enterOwnState(CharacterStates newState)
{
    if (newState != kStateTransporting) return;
    GameManager::sharedGameManager()->playSoundEffect("SFX_TRANSPORTER");
    stopAllActions();
    if (eng::RefPtr<eng::FiniteTimeAction> intruding = EnemyPlacement::playOnce(intrudingAnim.get()))
        runAction(intruding.get());
    schedule(&BubbleBug::remove, kTransportSeconds);
}
