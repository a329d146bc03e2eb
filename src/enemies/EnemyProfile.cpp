/*
 * Holds one constant row of starting values and rules for each ordinary enemy kind and finds a row
 * by its type. The table is built at compile time and never changes, so every enemy of a kind
 * reads the same row through the pointer it gets. That pointer stays valid for the whole run and
 * nobody has to free it.
 */
#include "enemies/EnemyProfile.h"

#include <algorithm>
#include <iterator>

namespace {

// Sound keys that several rows share; a row with a sound of its own writes the key in place, as
// BubbleBug does for its damage sound.
constexpr const char* kDamage = "SFX_ENEMY_DAMAGE";
constexpr const char* kGlass = "SFX_GLASS_BREAK";
constexpr const char* kExplosion = "SFX_EXPLOSION_1";

using enum HitRule;
using enum DeathDrop;
using enum TravelAnimation;

// The values are matched to the struct's fields by position alone, so a new field or a changed
// order in EnemyProfile means going through every row. The four whole numbers after the type are
// the easiest to swap unnoticed: health, touch damage, score, speed.
constexpr EnemyProfile kProfiles[] = {
    // Scout releases a BubbleBug where it dies; the bug pops with the damage sound.
    {kObjectTypeScout, 100, 20, 150, 0, "scout", kDamage, kExplosion, kDoubleDamage, kOwnRelease, kOnceAlongMove, true},
    {kObjectTypeBubbleBug, 100, 0, 150, 0, "bubblebug", "SFX_BUBBLE_DAMAGE", kDamage, kDoubleDamage, kNothing,
     kOnceAlongMove, true},
    {kObjectTypeGlider, 100, 25, 250, 0, "glider", kDamage, kExplosion, kDoubleDamage, kPowerUpByChance, kOnceAlongMove,
     true},
    {kObjectTypeSplish, 100, 25, 150, 0, "splish", kDamage, kExplosion, kDoubleDamage, kPowerUpByChance, kOnceAlongMove,
     true},
    {kObjectTypeCobolt, 200, 25, 300, 0, "cobolt", kDamage, kExplosion, kDoubleDamage, kPowerUpByChance, kOnceAlongMove,
     true},
    {kObjectTypeTickTock, 100, 25, 150, 0, "ticktock", kGlass, kExplosion, kDoubleDamage, kPowerUpByChance,
     kOnceAlongMove, true},
    {kObjectTypeBrainstorm, 200, 25, 300, 0, "brainstorm", kGlass, kExplosion, kDoubleDamage, kPowerUpByChance,
     kOnceAlongMove, true},
    // The rocks spin instead of animating.
    {kObjectTypeAsteroid, 200, 25, 300, 0, "asteroid", kDamage, kExplosion, kDoubleDamage, kNothing, kNone, true},
    {kObjectTypeAsteroidSmall, 75, 10, 100, 0, "asteroidsmall", kDamage, kExplosion, kDoubleDamage, kNothing, kNone,
     true},
    // The chasers keep showing when idle.
    {kObjectTypeKillDrill, 100, 30, 250, 50, "killdrill", kDamage, kExplosion, kShipTouchEnds, kNothing, kForever,
     false},
    {kObjectTypeShard, 100, 30, 300, 50, "shard", kDamage, kExplosion, kShipTouchEnds, kNothing, kForever, false},
    {kObjectTypeFourWay, 100, 20, 300, 20, "fourway", kDamage, kExplosion, kDoubleDamage, kPowerUpByChance, kRepeated,
     true},
    {kObjectTypeGear, 120, 20, 300, 20, "gear", kDamage, kExplosion, kSingleStep, kPowerUpByChance, kRepeated, true},
    {kObjectTypeBones, 120, 20, 500, 30, "bones", kDamage, kExplosion, kDoubleDamage, kPowerUpByChance,
     kRepeatedRestoring, true},
    {kObjectTypeBrainchild, 120, 20, 500, 30, "brainchild", kDamage, kExplosion, kDoubleDamage, kPowerUpByChance,
     kRepeatedRestoring, true},
};

} // namespace

const EnemyProfile* findEnemyProfile(GameObjectType type)
{
    // The first matching row wins, so a second row for the same type would never be reached.
    const auto* found = std::find_if(std::begin(kProfiles), std::end(kProfiles),
                                     [type](const EnemyProfile& p) { return p.type == type; });
    // Kinds without a row give null instead of a default row.
    return found == std::end(kProfiles) ? nullptr : found;
}
