/*
 * A pickup that turns on the manager's autofire flag, which Shuttle reads for each shot.
 */
#include "player/PowerUpAutofire.h"

#include "manager/GameManager.h"

namespace {

void applyEffect(PowerUp&) { GameManager::sharedGameManager()->setAutofire(true); }

// Must outlive its power-ups: PowerUp keeps a reference.
const PowerUpKind kKind{kObjectTypePowerUpAutofire, "powerupautofire", "SFX_POWER_UP_AUTOFIRE", &applyEffect};

} // namespace

PowerUpAutofire::PowerUpAutofire() : PowerUp(kKind) {}

eng::RefPtr<PowerUpAutofire> PowerUpAutofire::create() { return eng::createWithInit<PowerUpAutofire>(); }
