#include "enemies/BubbleBug.h"

#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyStates.h"
#include "manager/GameManager.h"

#include <array>

namespace {

constexpr int kMoves = 16;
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

bool BubbleBug::init()
{
    if (!GameCharacter::init()) return false;
    setGameObjectTypeValue(kObjectTypeBubbleBug);
    setCharacterHealth(100);
    setCharacterScoreValue(150);
    setCharacterState(kStateSpawning);
    initAnimations();
    return true;
}

void BubbleBug::initAnimations()
{
    loadStandardAnimations("bubblebug");
    setIntrudingAnim(loadPlistForAnimationWithName("intrudingAnim", "bubblebug").get());
}

void BubbleBug::placeOnScreen()
{
    setRotation(0);
    const int tag = getPositionTag();
    // A bug released by an enemy with no edge of its own stays where it is.
    const std::array<eng::Vec2, 2>& wobble = kWobble[tag >= 1 && tag <= 4 ? std::size_t(tag) : 0];
    setTravelSequence(EnemyPlacement::travelPath(wobble, kMoves, kMoveSeconds, travelAnim.get()).get());
}

void BubbleBug::changeState(CharacterStates newState)
{
    if (!EnemyStates::enter(*this, newState)) return;
    switch (newState) {
    case kStateIdle:
        setVisible(false);
        break;
    case kStateSpawning:
        placeOnScreen();
        break;
    case kStateTravelling:
        setVisible(true);
        if (travelSequence) runAction(travelSequence.get());
        break;
    case kStateTransporting:
        GameManager::sharedGameManager()->playSoundEffect("SFX_TRANSPORTER");
        stopAllActions();
        if (eng::RefPtr<eng::FiniteTimeAction> intruding = EnemyPlacement::playOnce(intrudingAnim.get()))
            runAction(intruding.get());
        schedule(&BubbleBug::remove, kTransportSeconds);
        break;
    case kStateTakingDamage:
        EnemyStates::takeDamage(*this, "SFX_BUBBLE_DAMAGE", hitAnim.get());
        break;
    case kStateDead:
        // A bubble pops rather than explodes: the damage sound, no drop.
        dieWith("SFX_ENEMY_DAMAGE", false);
        break;
    default:
        break;
    }
}
