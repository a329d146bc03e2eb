/*
 * Hands the base turret one constant table of numbers and supplies the hit rule; takeHit()
 * branches on the inherited vulnerable flag, which this code reads but does not set.
 */
#include "enemies/FourWay.h"

#include "enemies/EnemyHits.h"
#include "manager/GameManager.h"

namespace {

const TurretNumbers kFourWay{
    .kind = kObjectTypeFourWay,
    .health = 100,
    .damagePower = 20,
    .scoreValue = 300,
    .pixelSpeed = 20,
    .animationList = "fourway",
    .travelPicture = "FourWay-Travel-1.png",
    .entryGaps = EnemyShooting::kCrossingEntryGaps,
    .shot = {11410, 6.0f, "SFX_FOURWAY_WEAPON_A"},
    .diagonalLaunch = 10,
    .uprightLaunch = 14,
};

} // namespace

// kFourWay has static storage, so the base can refer to it for as long as the turret lives.
FourWay::FourWay() : ArmouredTurret(kFourWay) {}

eng::RefPtr<FourWay> FourWay::create() { return eng::createWithInit<FourWay>(); }

bool FourWay::init() { return initTurret(); }

// Open, a hit costs 30; closed, it is refused and the closed picture shown again.
void FourWay::takeHit(GameCharacter& hitBy)
{
    if (vulnerable) {
        EnemyHits::takeDoubleDamage(*this, hitBy);
        return;
    }
    EnemyShooting::showPicture(*this, numbers.travelPicture);
    GameManager::sharedGameManager()->playSoundEffect("SFX_WEAPON_DENIED");
}
