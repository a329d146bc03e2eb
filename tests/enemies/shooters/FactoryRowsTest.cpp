// Level entries of types 6, 9, 12, 14 and 16 create the shooters with their
// pictures and tags.
#include "ShooterWorld.h"

#include "enemies/Bones.h"
#include "enemies/Brainchild.h"
#include "enemies/Cobolt.h"
#include "enemies/FactoryRows.h"
#include "enemies/FourWay.h"
#include "enemies/Gear.h"

namespace {

class ShooterFactoryRowsTest : public ShooterWorld {};

// Each tag is 10800 plus a hundred times the entry type: type 6 gives 11400 and type 16 gives
// 12400. The last column checks the class of the created object.
const RowCase kRows[] = {
    {6, 11400, "FourWay-Travel-1.png", &is<FourWay>}, {9, 11700, "Brainchild-Travel-1.png", &is<Brainchild>},
    {12, 12000, "Cobolt-Travel-1.png", &is<Cobolt>},  {14, 12200, "Gear-Travel-1.png", &is<Gear>},
    {16, 12400, "Bones-Travel-1.png", &is<Bones>},
};

TEST_F(ShooterFactoryRowsTest, EntryTypesCreateTheirShooterOnTheGivenEdge)
{
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.type);
        GameCharacter* enemy = createFromRow(*level, c);
        // Stops here on a null result, since the checks below dereference it.
        ASSERT_TRUE(enemy);
        expectCreatedFromRow(*enemy, c, screen);
        EXPECT_FLOAT_EQ(enemy->getPosition().y, screen.height / 2);
        // Clears the level for the next row; the raw pointer is not used again.
        enemy->removeFromParent();
    }
}

} // namespace
