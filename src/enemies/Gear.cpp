/*
 * Supplies the Gear's numbers to the shared turret code and adds no behaviour of its own.
 */
#include "enemies/Gear.h"

namespace {

// A diagonal of 22 lies about 31.1 points out, near the upright 32.
const TurretNumbers kGear{
    .travelPicture = "Gear-Travel-1.png",
    // Half the box and 10 points beyond every edge.
    .entryGaps = {EdgeGap{1, 10, 0}, EdgeGap{1, 10, 0}, EdgeGap{1, 10, 0}, EdgeGap{1, 10, 0}},
    .shot = {12210, "SFX_GEAR_WEAPON_A"},
    .diagonalLaunch = 22,
    .uprightLaunch = 32,
};

} // namespace

Gear::Gear() : ArmouredTurret(findEnemyProfile(kObjectTypeGear), kGear) {}

eng::RefPtr<Gear> Gear::create() { return eng::createWithInit<Gear>(); }
