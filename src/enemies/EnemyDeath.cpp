/*
 * Holds the separate steps of an enemy's death, which the caller puts in order. For a drop,
 * dropByRule draws three random numbers, chooseDrop turns them and the game's autofire and fuel
 * state into a kind, and dropPowerUp builds that kind from its row in kDrops. Score goes to the
 * shared GameManager, while the points picture goes through the enemy's play events.
 */
#include "enemies/EnemyDeath.h"

#include "core/Random.h"
#include "enemies/EnemyPlacement.h"
#include "manager/GameManager.h"
#include "player/PowerUp1UP.h"
#include "player/PowerUpAutofire.h"
#include "player/PowerUpFuel.h"
#include "player/PowerUpShields.h"
#include "render/SpriteFrameCache.h"

namespace EnemyDeath {

namespace {

constexpr int kPowerUpZOrder = 10;
constexpr int kPowerUpHealth = 80;

struct DropRow {
    PowerUpDrop drop;
    const char* picture;
    int tag;
    eng::RefPtr<GameCharacter> (*create)();
};

// Gives the classes' create functions one common signature, so that a table row can hold a pointer
// to any of them.
template <class T> eng::RefPtr<GameCharacter> createAs() { return T::create(); }

constexpr DropRow kDrops[] = {
    {PowerUpDrop::kAutofire, "Power-Up-Autofire-0.png", 50400, &createAs<PowerUpAutofire>},
    {PowerUpDrop::kOneUp, "Power-Up-1UP-0.png", 50500, &createAs<PowerUp1UP>},
    {PowerUpDrop::kFuel, "Power-Up-Fuel-0.png", 50200, &createAs<PowerUpFuel>},
    {PowerUpDrop::kShields, "Power-Up-Shields-0.png", 50300, &createAs<PowerUpShields>},
};

} // namespace

// The order of the tests settles overlaps. With b = 30 and c = 110, autofire drops while it is
// off; once it is on, the same draw gives a 1UP. With a = 1, b = 0 and c = 0, fuel 21 gives fuel
// and fuel 22 gives shields.
PowerUpDrop chooseDrop(DropDraw draw, bool autofireOn, int shuttleFuel)
{
    if (draw.b % 20 == 10 && !autofireOn) return PowerUpDrop::kAutofire;
    if (draw.c % 100 == 10) return PowerUpDrop::kOneUp;
    if (draw.a % 20 == 0 || shuttleFuel <= kLowFuel) return PowerUpDrop::kFuel;
    if (draw.a % 20 == 1) return PowerUpDrop::kShields;
    return PowerUpDrop::kNone;
}

// All three numbers are drawn even when the first test would decide, so each drop uses up the same
// amount of the random sequence.
DropDraw drawDrop()
{
    DropDraw draw;
    draw.a = eng::arc4random();
    draw.b = eng::arc4random();
    draw.c = eng::arc4random();
    return draw;
}

GameCharacter* dropPowerUp(PowerUpDrop drop, eng::Node* level, eng::Vec2 position)
{
    if (!level) return nullptr;
    for (const DropRow& row : kDrops) {
        if (row.drop != drop) continue;
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(row.picture);
        // The picture is looked up before anything is created, so a missing one leaves no
        // half-built power-up.
        eng::RefPtr<GameCharacter> powerUp = frame ? row.create() : nullptr;
        if (!powerUp) return nullptr;
        powerUp->setTexture(frame->getTexture());
        powerUp->setDisplayFrame(frame);
        powerUp->setPosition(position);
        powerUp->setCharacterHealth(kPowerUpHealth);
        powerUp->changeState(kStateSpawning);
        level->addChild(powerUp.get(), kPowerUpZOrder, row.tag);
        return powerUp.get();
    }
    // kNone has no row in the table and ends here.
    return nullptr;
}

void dropByRule(GameCharacter& enemy)
{
    const DropDraw draw = drawDrop();
    const GameManager* game = GameManager::sharedGameManager();
    GameCharacter* powerUp = dropPowerUp(chooseDrop(draw, game->getAutofire(), game->getShuttleFuel()),
                                         enemy.getParent(), enemy.getPosition());
    // The drop may be null, which is the usual outcome of the draw while fuel is above kLowFuel.
    if (powerUp != nullptr) powerUp->setPlayEvents(enemy.getPlayEvents());
}

void addScore(int value)
{
    GameManager* game = GameManager::sharedGameManager();
    game->setCurrentScore(game->getCurrentScore() + value);
}

void showPoints(GameCharacter& enemy, int points, eng::Vec2 position)
{
    if (PlayEvents* events = enemy.getPlayEvents()) events->showPoints(points, position);
}

void beginDeath(GameCharacter& enemy, const char* sound)
{
    // Also ends any running death animation, so call this before runDeathAnimation.
    enemy.stopAllActions();
    GameManager::sharedGameManager()->playSoundEffect(sound);
}

void runDeathAnimation(GameCharacter& enemy, eng::Animation* deathAnim)
{
    if (eng::RefPtr<eng::FiniteTimeAction> death = EnemyPlacement::playOnce(deathAnim)) enemy.runAction(death.get());
}

} // namespace EnemyDeath
