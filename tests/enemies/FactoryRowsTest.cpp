// Level entries of types 2, 3, 10 and 11 create the enemies of this folder
// with their pictures and tags; type 4 (the BubbleBug) creates nothing.
#include "EnemyWorld.h"

#include "enemies/Asteroid.h"
#include "enemies/AsteroidSmall.h"
#include "enemies/FactoryRows.h"
#include "enemies/Glider.h"
#include "enemies/Scout.h"

namespace {

// The rows are run through the level's own createObject(), so these tests cover the mapping from
// entry type to enemy and not the enemies' behaviour.
class FactoryRowsTest : public EnemyWorld {};

// The second column is the base tag; createFromRow() adds the level's entry index before looking
// the enemy up.
const RowCase kRows[] = {
    {2, 11000, "Scout-1.png", &is<Scout>},
    {3, 11100, "Glider-1.png", &is<Glider>},
    {10, 11800, "Asteroid-Travel-1.png", &is<Asteroid>},
    {11, 11900, "Asteroid-Small-Travel-1.png", &is<AsteroidSmall>},
};

TEST_F(FactoryRowsTest, EntryTypesCreateTheirEnemyOnTheGivenEdge)
{
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.type);
        GameCharacter* enemy = createFromRow(*level, c);
        ASSERT_TRUE(enemy);
        expectCreatedFromRow(*enemy, c, screen);
        EXPECT_EQ(enemy->getPositionTag(), 4);
        EXPECT_FLOAT_EQ(enemy->getPosition().y, screen.height / 2);
        // Each enemy leaves before the next row is created.
        enemy->removeFromParent();
    }
}

TEST_F(FactoryRowsTest, TheBubbleBugIsNeverCreatedFromAnEntry)
{
    // Comparing the number of children catches an object of any class or tag.
    const std::size_t before = level->getChildrenCount();
    level->createObject(4, 2, 50);
    EXPECT_EQ(level->getChildrenCount(), before);
}

} // namespace
