#include "player/PowerUp1UP.h"

#include "manager/GameManager.h"
#include "player/PlayField.h"

namespace {

// The level shows "Points-1UP.png" for this score.
constexpr int kOneUpPoints = 8000;

// register1UP plays "SFX_1UP" itself, also when nine lives are held.
void applyEffect(PowerUp& powerUp)
{
    GameManager::sharedGameManager()->register1UP();
    if (PlayEvents* events = powerUp.getPlayEvents()) events->showPoints(kOneUpPoints, powerUp.getPosition());
}

const PowerUpKind kKind{kObjectTypePowerUp1UP, "powerup1up", nullptr, &applyEffect};

} // namespace

PowerUp1UP::PowerUp1UP() : PowerUp(kKind) {}

eng::RefPtr<PowerUp1UP> PowerUp1UP::create() { return eng::createWithInit<PowerUp1UP>(); }
