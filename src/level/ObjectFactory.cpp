/*
 * Maps a level object's type number or name to the function, picture, tag and flags it is created
 * with. All lookups of creatable kinds scan one table from the front, so the first match wins and
 * a second row for the same type or name would stay hidden. A level file's name passes through
 * typeNamed() to a number, and that number later leads back to the same row through find(). The
 * tables are static and are not changed after they are built, so the row pointers and spans handed
 * out stay valid while the program runs. Animation lists are looked up separately, in the enemy
 * and boss profiles first and in a small table here last.
 */
#include "level/ObjectFactory.h"

#include "bosses/BossProfile.h"
#include "bosses/Bubblevicious.h"
#include "bosses/Crystalaze.h"
#include "bosses/Insectidroid.h"
#include "bosses/KillMill.h"
#include "bosses/Mastermind.h"
#include "bosses/Mechganic.h"
#include "bosses/Quadac.h"
#include "bosses/ShellShock.h"
#include "enemies/Asteroid.h"
#include "enemies/AsteroidSmall.h"
#include "enemies/Bones.h"
#include "enemies/Brainchild.h"
#include "enemies/Brainstorm.h"
#include "enemies/Cobolt.h"
#include "enemies/EnemyProfile.h"
#include "enemies/FourWay.h"
#include "enemies/Gear.h"
#include "enemies/Glider.h"
#include "enemies/KillDrill.h"
#include "enemies/Scout.h"
#include "enemies/Shard.h"
#include "enemies/Splish.h"
#include "enemies/TickTock.h"
#include "manager/GameRules.h"
#include "player/Astronaut.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace {

// One row per kind that a level entry can create; the level file names the
// kind by the row's entry name (or by its number):
//   {type, "entry name", &GameCharacter::make<Class>, "first frame", tag, + entry index, preset health}
// Types without a row (1, 4, 17 to 19, 21, 22, 31 and every other number)
// create nothing.
const std::vector<ObjectFactory::Row>& table()
{
    // The values fill Row by position, so their order must follow the struct's fields. Most kinds
    // add the entry index to their tag: a Scout from entry 5 gets 11000 + 5 = 11005. Neighbouring
    // bases can be just 100 apart, so index 100 would give a Scout 11100, the tag of a Glider from
    // entry 0. Bosses carry a fixed tag instead, so two of the same boss in one level would share
    // it. A new indexed kind needs a base whose range of 100 is still free.
    static const std::vector<ObjectFactory::Row> rows = {
        {kObjectTypeScout, "Scout", &GameCharacter::make<Scout>, "Scout-1.png", 11000, true, false},
        {kObjectTypeGlider, "Glider", &GameCharacter::make<Glider>, "Glider-1.png", 11100, true, false},
        {kObjectTypeAsteroid, "Asteroid", &GameCharacter::make<Asteroid>, "Asteroid-Travel-1.png", 11800, true, false},
        {kObjectTypeAsteroidSmall, "AsteroidSmall", &GameCharacter::make<AsteroidSmall>, "Asteroid-Small-Travel-1.png",
         11900, true, false},
        {kObjectTypeKillDrill, "KillDrill", &GameCharacter::make<KillDrill>, "KillDrill-Travel-1.png", 11300, true,
         false},
        {kObjectTypeTickTock, "TickTock", &GameCharacter::make<TickTock>, "TickTock-Travel-1.png", 11500, true, false},
        {kObjectTypeBrainstorm, "Brainstorm", &GameCharacter::make<Brainstorm>, "Brainstorm-Travel-1.png", 11600, true,
         false},
        {kObjectTypeShard, "Shard", &GameCharacter::make<Shard>, "Shard-Travel-1.png", 12100, true, false},
        {kObjectTypeFourWay, "FourWay", &GameCharacter::make<FourWay>, "FourWay-Travel-1.png", 11400, true, false},
        {kObjectTypeBrainchild, "Brainchild", &GameCharacter::make<Brainchild>, "Brainchild-Travel-1.png", 11700, true,
         false},
        {kObjectTypeCobolt, "Cobolt", &GameCharacter::make<Cobolt>, "Cobolt-Travel-1.png", 12000, true, false},
        {kObjectTypeGear, "Gear", &GameCharacter::make<Gear>, "Gear-Travel-1.png", 12200, true, false},
        {kObjectTypeBones, "Bones", &GameCharacter::make<Bones>, "Bones-Travel-1.png", 12400, true, false},
        {kObjectTypeSplish, "Splish", &GameCharacter::make<Splish>, "Splish-Travel-1.png", 12300, true, false},
        {kObjectTypeAstronaut, "Astronaut", &GameCharacter::make<Astronaut>, "Astronaut-1000.png",
         GameRules::kAstronautTagBase, true, true},
        {kObjectTypeInsectidroid, "Insectidroid", &GameCharacter::make<Insectidroid>, "Insectidroid-Travel1.png", 10100,
         false, true},
        {kObjectTypeMastermind, "Mastermind", &GameCharacter::make<Mastermind>, "Mastermind-Travel1.png", 10200, false,
         true},
        {kObjectTypeBubblevicious, "Bubblevicious", &GameCharacter::make<Bubblevicious>, "Bubblevicious-Travel-1.png",
         10700, false, true},
        {kObjectTypeShellShock, "ShellShock", &GameCharacter::make<ShellShock>, "ShellShock-Open-1.png", 10800, false,
         true},
        {kObjectTypeQuadac, "Quadac", &GameCharacter::make<Quadac>, "Quadac-Travel1.png", 10300, false, true},
        {kObjectTypeMechganic, "Mechganic", &GameCharacter::make<Mechganic>, "Mechganic-Travel-1.png", 10400, false,
         true},
        {kObjectTypeCrystalaze, "Crystalaze", &GameCharacter::make<Crystalaze>, "Crystalaze-Travel-1.png", 10500, false,
         true},
        {kObjectTypeKillMill, "KillMill", &GameCharacter::make<KillMill>, "KillMill-Travel-1.png", 10600, false, true},
    };
    return rows;
}

// Built only after a body of their type, so they follow their class's row.
const std::vector<ObjectFactory::ExtraPart>& parts()
{
    // The two arms share position, anchor and z-order and differ in picture and tag, so the tag is
    // what tells them apart. These tags are used as they stand, since an ExtraPart has no flag for
    // adding the entry index. The shine is the one part that starts hidden.
    static const std::vector<ObjectFactory::ExtraPart> extras = {
        {kObjectTypeQuadac, "Quadac-Shine.png", {100, 100}, {0.5f, 0.5f}, true, 100, 2011493138},
        {kObjectTypeMechganic, "Mechganic-Arm-Left.png", {0, 0}, {0.5f, 0.88f}, false, 100, 1000},
        {kObjectTypeMechganic, "Mechganic-Arm-Right.png", {0, 0}, {0.5f, 0.88f}, false, 100, 2000},
    };
    return extras;
}

// The kinds whose animation list no profile names.
struct OwnList {
    // Compared with the type asked for; one row per type is enough, as the search stops at the
    // first match.
    GameObjectType type;
    // The bare list name without the ".plist" ending, as the profiles' lists are also handed out.
    const char* list;
};
// Consulted only when neither an enemy nor a boss profile knows the type. The four power-ups are
// here although they have no row in table(): they cannot be level entries, yet they still need
// animations.
constexpr OwnList kOwnLists[] = {
    {kObjectTypeAstronaut, "astronaut"},           {kObjectTypePowerUpFuel, "powerupfuel"},
    {kObjectTypePowerUpShields, "powerupshields"}, {kObjectTypePowerUpAutofire, "powerupautofire"},
    {kObjectTypePowerUp1UP, "powerup1up"},
};

// None of these five has a row in table(), so find() answers null for them and their names are
// unknown to the level file. Code that prepares a level's resources from its entries alone would
// miss them. The bug has no row in kOwnLists either, so its animation list can come only from a
// profile.
constexpr GameObjectType kUnlistedKinds[] = {kObjectTypeBubbleBug, kObjectTypePowerUpFuel, kObjectTypePowerUpShields,
                                             kObjectTypePowerUpAutofire, kObjectTypePowerUp1UP};

} // namespace

// Takes a plain int, so a number read from a level file can be asked for without first being
// checked against the enumeration. Callers must expect null: type 1, for example, has no row.
const ObjectFactory::Row* ObjectFactory::find(int type)
{
    const auto& rows = table();
    const auto it = std::find_if(rows.begin(), rows.end(), [type](const Row& row) { return row.type == type; });
    return it == rows.end() ? nullptr : &*it;
}

// The whole name must match: "Asteroid" does not find AsteroidSmall, and "scout" finds nothing. An
// empty name matches no row, because each row has a name.
const ObjectFactory::Row* ObjectFactory::named(std::string_view entryName)
{
    const auto& rows = table();
    const auto it =
        std::find_if(rows.begin(), rows.end(), [entryName](const Row& row) { return entryName == row.entryName; });
    return it == rows.end() ? nullptr : &*it;
}

// The signature is that of EntryNotation::KindNamed, so the catalogue can pass this function
// straight to the level file's parser. An unknown name gives an empty result and not a number,
// which the parser turns into an error at the name's position.
std::optional<int> ObjectFactory::typeNamed(std::string_view entryName)
{
    const Row* row = named(entryName);
    if (row == nullptr) return std::nullopt;
    return row->type;
}

std::span<const ObjectFactory::Row> ObjectFactory::rows() { return table(); }

std::span<const ObjectFactory::ExtraPart> ObjectFactory::extraParts() { return parts(); }

// The order decides the answer: a type with an enemy profile returns that profile's list at once,
// even if the list is null, and the later tables are not asked.
const char* ObjectFactory::animationListOf(GameObjectType type)
{
    // The profile tables hold the list for the kinds they cover, so adding such a kind to
    // kOwnLists as well would have no effect.
    if (const EnemyProfile* enemy = findEnemyProfile(type)) return enemy->animationList;
    if (const BossProfile* boss = findBossProfile(type)) return boss->animationList;
    const auto* own = std::find_if(std::begin(kOwnLists), std::end(kOwnLists),
                                   [type](const OwnList& row) { return row.type == type; });
    return own == std::end(kOwnLists) ? nullptr : own->list;
}

std::span<const GameObjectType> ObjectFactory::unlistedKinds() { return kUnlistedKinds; }
