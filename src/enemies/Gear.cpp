#include "enemies/Gear.h"

#include "manager/GameManager.h"

namespace {

const TurretNumbers kGear{
    .kind = kObjectTypeGear,
    .health = 120,
    .damagePower = 20,
    .scoreValue = 300,
    .pixelSpeed = 20,
    .animationList = "gear",
    .travelPicture = "Gear-Travel-1.png",
    // Half the box and 10 points beyond every edge.
    .entryGaps = {EdgeGap{1, 10, 0}, EdgeGap{1, 10, 0}, EdgeGap{1, 10, 0}, EdgeGap{1, 10, 0}},
    .shot = {12210, 4.0f, "SFX_GEAR_WEAPON_A"},
    .diagonalLaunch = 22,
    .uprightLaunch = 32,
};

} // namespace

Gear::Gear() : ArmouredTurret(kGear) {}

eng::RefPtr<Gear> Gear::create() { return eng::createWithInit<Gear>(); }

bool Gear::init() { return initTurret(); }

// Open, a hit is one damage step (or death once health is down to 0);
// closed, it is refused.
void Gear::takeHit(GameCharacter&)
{
    if (!vulnerable) {
        GameManager::sharedGameManager()->playSoundEffect("SFX_WEAPON_DENIED");
        return;
    }
    changeState(getCharacterHealth() > 0 ? kStateTakingDamage : kStateDead);
}
