/*
 * A pickup that adds fuel to the tank held by GameManager.
 */
#include "player/PowerUpFuel.h"

#include "manager/GameManager.h"

#include <algorithm>

namespace {

void applyEffect(PowerUp&)
{
    GameManager* game = GameManager::sharedGameManager();
    // The sum is capped: 60 becomes 85, but 80 becomes 100, not 105.
    game->setShuttleFuel(std::min(game->getShuttleFuel() + PowerUp::kBoost, PowerUp::kBoostCap));
}

const PowerUpKind kKind{kObjectTypePowerUpFuel, "powerupfuel", "SFX_POWER_UP_FUEL", &applyEffect};

} // namespace

PowerUpFuel::PowerUpFuel() : PowerUp(kKind) {}

eng::RefPtr<PowerUpFuel> PowerUpFuel::create() { return eng::createWithInit<PowerUpFuel>(); }
