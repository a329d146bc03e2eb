/*
 * Supplies the FourWay's turret numbers and its own answer to shots that arrive while it is
 * closed.
 */
#include "enemies/FourWay.h"

namespace {

const TurretNumbers kFourWay{
    .travelPicture = "FourWay-Travel-1.png",
    .entryGaps = EnemyShooting::kCrossingEntryGaps,
    .shot = {11410, "SFX_FOURWAY_WEAPON_A"},
    .diagonalLaunch = 10,
    .uprightLaunch = 14,
};

} // namespace

FourWay::FourWay() : ArmouredTurret(findEnemyProfile(kObjectTypeFourWay), kFourWay) {}

eng::RefPtr<FourWay> FourWay::create() { return eng::createWithInit<FourWay>(); }

bool FourWay::acceptsHit()
{
    // The flag is switched by toggleVulnerable, which the volley calls once on opening and once
    // before closing.
    if (vulnerable) return true;
    EnemyShooting::showPicture(*this, numbers.travelPicture);
    return false;
}
