// Level entries of types 5, 7, 8, 13 and 15 create the hunters with their
// first pictures and tags, placed on the given edge.
#include "enemies/EnemyWorld.h"

#include "enemies/Brainstorm.h"
#include "enemies/FactoryRows.h"
#include "enemies/KillDrill.h"
#include "enemies/Shard.h"
#include "enemies/Splish.h"
#include "enemies/TickTock.h"

namespace {

// Runs each table row through the level's creation path and compares the resulting enemy with the
// row's tag, picture and class, then checks its edge and height.
class HunterRowsTest : public EnemyWorld {};

const RowCase kRows[] = {
    {5, 11300, "KillDrill-Travel-1.png", &is<KillDrill>},   {7, 11500, "TickTock-Travel-1.png", &is<TickTock>},
    {8, 11600, "Brainstorm-Travel-1.png", &is<Brainstorm>}, {13, 12100, "Shard-Travel-1.png", &is<Shard>},
    {15, 12300, "Splish-Travel-1.png", &is<Splish>},
};

TEST_F(HunterRowsTest, EntryTypesCreateTheirEnemyOnTheGivenEdge)
{
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.type);
        GameCharacter* enemy = createFromRow(*level, c);
        ASSERT_TRUE(enemy);
        expectCreatedFromRow(*enemy, c, screen);
        EXPECT_EQ(enemy->getPositionTag(), 4);
        // Edge 4 is the right one, where the offset sets the height; half the height matches an
        // offset of 50.
        EXPECT_NEAR(enemy->getPosition().y, screen.height / 2, 1e-3);
        // Taken out so that the next row starts without this enemy in the level.
        level->removeChild(enemy, true);
    }
}

} // namespace
