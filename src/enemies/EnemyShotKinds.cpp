/*
 * Holds the fixed table of hostile shots and looks up a row by tag. EnemyWeapon::launch uses the
 * row for the picture, and the shot reads its heading offset, damage and sound when it starts to
 * travel. The speed that launch applies comes from its caller, so changing a row's speed alone
 * does not alter a shot whose shooter passes its own number.
 */
#include "enemies/EnemyShotKinds.h"

#include <algorithm>
#include <iterator>

namespace {

// Each tag is the shooter's node-tag base plus 10 times the weapon number.
constexpr EnemyShotKind kShotKinds[] = {
    {11410, "FourWay-WeaponA-1.png", 6.0f, -90, false, 20, nullptr},
    {11510, "TickTock-WeaponA-1.png", 4.0f, -45, false, 20, nullptr},
    {11520, "TickTock-WeaponB-1.png", 4.0f, 45, false, 20, nullptr},
    {11530, "TickTock-WeaponC-1.png", 4.0f, 135, false, 20, nullptr},
    {11540, "TickTock-WeaponD-1.png", 4.0f, -135, false, 20, nullptr},
    {11610, "Brainstorm-WeaponA-1.png", 0.0f, 0, true, 20, nullptr},
    {11710, "Brainchild-WeaponA-1.png", 6.0f, 90, false, 20, nullptr},
    {12010, "Cobolt-WeaponA-1.png", 4.0f, 270, false, 20, nullptr},
    {12210, "Gear-WeaponA-1.png", 4.0f, -90, false, 25, nullptr},
    {12410, "Bones-WeaponA-1.png", 3.0f, 90, false, 20, nullptr},
    {10110, "Insectidroid-WeaponA-1.png", 6.0f, -90, false, 25, "SFX_INSECTIDROID_WEAPON_A"},
    {10120, "Insectidroid-WeaponB-1.png", 8.0f, -90, false, 10, "SFX_INSECTIDROID_WEAPON_B"},
    {10210, "Mastermind-WeaponA-1.png", 6.0f, 90, false, 20, "SFX_MASTERMIND_WEAPON_A"},
    {10310, "Quadac-WeaponA-1.png", 3.0f, -45, false, 15, "SFX_INSECTIDROID_WEAPON_A"},
    {10320, "Quadac-WeaponB-1.png", 3.0f, -315, false, 15, "SFX_INSECTIDROID_WEAPON_A"},
    {10330, "Quadac-WeaponC-1.png", 3.0f, -225, false, 15, "SFX_INSECTIDROID_WEAPON_A"},
    {10340, "Quadac-WeaponD-1.png", 3.0f, -135, false, 15, "SFX_INSECTIDROID_WEAPON_A"},
    {10410, "Mechganic-WeaponA-1.png", 6.0f, 90, false, 15, "SFX_INSECTIDROID_WEAPON_A"},
    {10420, "Mechganic-WeaponB-1.png", 6.0f, 90, false, 15, "SFX_INSECTIDROID_WEAPON_A"},
    {10510, "Crystalaze-WeaponA-1.png", 2.0f, -135, false, 30, "SFX_CRYSTALAZE_WEAPON_A"},
    {10520, "Crystalaze-WeaponB-1.png", 2.0f, -45, false, 30, "SFX_CRYSTALAZE_WEAPON_A"},
};

} // namespace

// The result points into the static table, so it stays valid for the whole run and must not be
// freed.
const EnemyShotKind* findEnemyShotKind(int tag)
{
    // The rows are not sorted by tag, which rules out a binary search. The first match wins, so a
    // second row with the same tag would have no effect.
    const auto* found = std::find_if(std::begin(kShotKinds), std::end(kShotKinds),
                                     [tag](const EnemyShotKind& k) { return k.tag == tag; });
    return found == std::end(kShotKinds) ? nullptr : found;
}
