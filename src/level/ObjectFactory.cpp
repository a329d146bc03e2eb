#include "level/ObjectFactory.h"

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
#include <vector>

namespace {

// One row per class that a level entry can create:
//   {type, &GameCharacter::make<Class>, "first frame", tag, + entry index, health 80}
// Types without a row (1, 4, 17 to 19, 21, 22, 31 and every other number)
// create nothing.
const std::vector<ObjectFactory::Row>& table()
{
    static const std::vector<ObjectFactory::Row> rows = {
        {2, &GameCharacter::make<Scout>, "Scout-1.png", 11000, true, false},
        {3, &GameCharacter::make<Glider>, "Glider-1.png", 11100, true, false},
        {10, &GameCharacter::make<Asteroid>, "Asteroid-Travel-1.png", 11800, true, false},
        {11, &GameCharacter::make<AsteroidSmall>, "Asteroid-Small-Travel-1.png", 11900, true, false},
        {5, &GameCharacter::make<KillDrill>, "KillDrill-Travel-1.png", 11300, true, false},
        {7, &GameCharacter::make<TickTock>, "TickTock-Travel-1.png", 11500, true, false},
        {8, &GameCharacter::make<Brainstorm>, "Brainstorm-Travel-1.png", 11600, true, false},
        {13, &GameCharacter::make<Shard>, "Shard-Travel-1.png", 12100, true, false},
        {6, &GameCharacter::make<FourWay>, "FourWay-Travel-1.png", 11400, true, false},
        {9, &GameCharacter::make<Brainchild>, "Brainchild-Travel-1.png", 11700, true, false},
        {12, &GameCharacter::make<Cobolt>, "Cobolt-Travel-1.png", 12000, true, false},
        {14, &GameCharacter::make<Gear>, "Gear-Travel-1.png", 12200, true, false},
        {16, &GameCharacter::make<Bones>, "Bones-Travel-1.png", 12400, true, false},
        {15, &GameCharacter::make<Splish>, "Splish-Travel-1.png", 12300, true, false},
        {20, &GameCharacter::make<Astronaut>, "Astronaut-1000.png", GameRules::kAstronautTagBase, true, true},
        {23, &GameCharacter::make<Insectidroid>, "Insectidroid-Travel1.png", 10100, false, true},
        {24, &GameCharacter::make<Mastermind>, "Mastermind-Travel1.png", 10200, false, true},
        {29, &GameCharacter::make<Bubblevicious>, "Bubblevicious-Travel-1.png", 10700, false, true},
        {30, &GameCharacter::make<ShellShock>, "ShellShock-Open-1.png", 10800, false, true},
        {25, &GameCharacter::make<Quadac>, "Quadac-Travel1.png", 10300, false, true},
        {26, &GameCharacter::make<Mechganic>, "Mechganic-Travel-1.png", 10400, false, true},
        {27, &GameCharacter::make<Crystalaze>, "Crystalaze-Travel-1.png", 10500, false, true},
        {28, &GameCharacter::make<KillMill>, "KillMill-Travel-1.png", 10600, false, true},
    };
    return rows;
}

// Built only after a body of their type, so they follow their class's row.
const std::vector<ObjectFactory::ExtraPart>& parts()
{
    static const std::vector<ObjectFactory::ExtraPart> extras = {
        {25, "Quadac-Shine.png", {100, 100}, {0.5f, 0.5f}, true, 100, 2011493138},
        {26, "Mechganic-Arm-Left.png", {0, 0}, {0.5f, 0.88f}, false, 100, 1000},
        {26, "Mechganic-Arm-Right.png", {0, 0}, {0.5f, 0.88f}, false, 100, 2000},
    };
    return extras;
}

} // namespace

const ObjectFactory::Row* ObjectFactory::find(int type)
{
    const auto& rows = table();
    const auto it = std::find_if(rows.begin(), rows.end(), [type](const Row& row) { return row.type == type; });
    return it == rows.end() ? nullptr : &*it;
}

std::span<const ObjectFactory::Row> ObjectFactory::rows() { return table(); }

std::span<const ObjectFactory::ExtraPart> ObjectFactory::extraParts() { return parts(); }
