/*
 * A pickup that strengthens the shields held by GameManager.
 */
#include "player/PowerUpShields.h"

#include "manager/GameManager.h"

#include <algorithm>

namespace {

void applyEffect(PowerUp&)
{
    GameManager* game = GameManager::sharedGameManager();
    // The sum is capped: 70 becomes 95, but 90 becomes 100, not 115.
    game->setShuttleShields(std::min(game->getShuttleShields() + PowerUp::kBoost, PowerUp::kBoostCap));
}

const PowerUpKind kKind{kObjectTypePowerUpShields, "powerupshields", "SFX_POWER_UP_SHIELDS", &applyEffect};

} // namespace

PowerUpShields::PowerUpShields() : PowerUp(kKind) {}

eng::RefPtr<PowerUpShields> PowerUpShields::create() { return eng::createWithInit<PowerUpShields>(); }
