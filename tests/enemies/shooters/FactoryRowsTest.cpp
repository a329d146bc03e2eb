// Level entries of types 6, 9, 12, 14 and 16 create the shooters with their
// pictures and tags.
#include "ShooterWorld.h"

#include "enemies/Bones.h"
#include "enemies/Brainchild.h"
#include "enemies/Cobolt.h"
#include "enemies/FourWay.h"
#include "enemies/Gear.h"

namespace {

class ShooterFactoryRowsTest : public ShooterWorld {};

struct RowCase {
    int type;
    int tag;
    const char* picture;
    bool (*isClass)(eng::Node*);
};

template <class T> bool is(eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; }

const RowCase kRows[] = {
    {6, 11400, "FourWay-Travel-1.png", &is<FourWay>}, {9, 11700, "Brainchild-Travel-1.png", &is<Brainchild>},
    {12, 12000, "Cobolt-Travel-1.png", &is<Cobolt>},  {14, 12200, "Gear-Travel-1.png", &is<Gear>},
    {16, 12400, "Bones-Travel-1.png", &is<Bones>},
};

TEST_F(ShooterFactoryRowsTest, EntryTypesCreateTheirShooterOnTheGivenEdge)
{
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.type);
        level->createObject(c.type, 4, 50);
        auto* enemy = dynamic_cast<GameCharacter*>(level->getChildByTag(c.tag + int(level->getEntryIndex())));
        ASSERT_TRUE(enemy);
        EXPECT_TRUE(c.isClass(enemy));
        EXPECT_EQ(enemy->getZOrder(), 10);
        EXPECT_EQ(enemy->getCharacterState(), kStateSpawning);
        EXPECT_GT(enemy->getPosition().x, screen.width) << "placed beyond the right edge";
        EXPECT_FLOAT_EQ(enemy->getPosition().y, screen.height / 2);
        EXPECT_EQ(enemy->getDisplayFrame(), frame(c.picture));
        enemy->removeFromParent();
    }
}

} // namespace
