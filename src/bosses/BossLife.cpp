#include "bosses/BossLife.h"

#include "manager/GameManager.h"

namespace BossLife {

void show()
{
    GameManager* game = GameManager::sharedGameManager();
    game->playSoundEffect("SFX_BOSS_LIFE");
    game->setShowBossLife(true);
    game->setBossLife(0);
}

bool fill()
{
    GameManager* game = GameManager::sharedGameManager();
    game->setBossLife(game->getBossLife() + kFillStep);
    // At or above: a gauge knocked off its steps of 5 must not fill without end.
    return game->getBossLife() >= kFull;
}

void takeHit()
{
    GameManager* game = GameManager::sharedGameManager();
    game->setBossLife(game->getBossLife() - kHitCost);
}

int current() { return GameManager::sharedGameManager()->getBossLife(); }

bool isEmpty() { return current() < 1; }

} // namespace BossLife
