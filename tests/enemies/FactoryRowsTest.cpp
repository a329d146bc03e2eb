// Level entries of types 2, 3, 10 and 11 create the enemies of this folder
// with their pictures and tags; type 4 (the BubbleBug) creates nothing.
#include "EnemyWorld.h"

#include "enemies/Asteroid.h"
#include "enemies/AsteroidSmall.h"
#include "enemies/Glider.h"
#include "enemies/Scout.h"

namespace {

class FactoryRowsTest : public EnemyWorld {};

struct RowCase {
    int type;
    int tag;
    const char* picture;
    bool (*isClass)(eng::Node*);
};

template <class T> bool is(eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; }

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
        level->createObject(c.type, 4, 50);
        auto* enemy = dynamic_cast<GameCharacter*>(level->getChildByTag(c.tag + int(level->getEntryIndex())));
        ASSERT_TRUE(enemy);
        EXPECT_TRUE(c.isClass(enemy));
        EXPECT_EQ(enemy->getZOrder(), 10);
        EXPECT_EQ(enemy->getCharacterState(), kStateSpawning);
        EXPECT_EQ(enemy->getPositionTag(), 4);
        EXPECT_GT(enemy->getPosition().x, screen.width) << "placed beyond the right edge";
        EXPECT_FLOAT_EQ(enemy->getPosition().y, screen.height / 2);
        EXPECT_EQ(enemy->getDisplayFrame(), eng::SpriteFrameCache::instance().getSpriteFrameByName(c.picture));
        enemy->removeFromParent();
    }
}

TEST_F(FactoryRowsTest, TheBubbleBugIsNeverCreatedFromAnEntry)
{
    const std::size_t before = level->getChildrenCount();
    level->createObject(4, 2, 50);
    EXPECT_EQ(level->getChildrenCount(), before);
}

} // namespace
