// The object factory: the type table, tags by entry index, random edges and
// offsets, health 80, and what the entry stream releases.
#include "LevelTestFixture.h"

#include "core/Random.h"
#include "level/ObjectFactory.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Checks the object factory from two sides. The table test compares each row of
// ObjectFactory::rows() with the hand-written kTypes map and needs no scene. The fixture tests
// start a level through LevelTestFixture and create objects either by letting the entry stream run
// or by calling createObject directly. They then look the object up by its tag and read back its
// edge, offset, health or z order. Tags are the link between the two sides, since a wrong tag
// makes the lookup return null.
struct Expected {
    const char* frame;
    int tag;
    // True when the entry index is added to tag: a type 3 entry at index 7 gets 11100 + 7 = 11107.
    // Where it is false, the object carries tag unchanged.
    bool addsIndex;
    bool presetsHealth;
};

// Every type a level entry can create.
const std::map<int, Expected> kTypes = {
    {2, {"Scout-1.png", 11000, true, false}},
    {3, {"Glider-1.png", 11100, true, false}},
    {5, {"KillDrill-Travel-1.png", 11300, true, false}},
    {6, {"FourWay-Travel-1.png", 11400, true, false}},
    {7, {"TickTock-Travel-1.png", 11500, true, false}},
    {8, {"Brainstorm-Travel-1.png", 11600, true, false}},
    {9, {"Brainchild-Travel-1.png", 11700, true, false}},
    {10, {"Asteroid-Travel-1.png", 11800, true, false}},
    {11, {"Asteroid-Small-Travel-1.png", 11900, true, false}},
    {12, {"Cobolt-Travel-1.png", 12000, true, false}},
    {13, {"Shard-Travel-1.png", 12100, true, false}},
    {14, {"Gear-Travel-1.png", 12200, true, false}},
    {15, {"Splish-Travel-1.png", 12300, true, false}},
    {16, {"Bones-Travel-1.png", 12400, true, false}},
    {20, {"Astronaut-1000.png", 50100, true, true}},
    {23, {"Insectidroid-Travel1.png", 10100, false, true}},
    {24, {"Mastermind-Travel1.png", 10200, false, true}},
    {25, {"Quadac-Travel1.png", 10300, false, true}},
    {26, {"Mechganic-Travel-1.png", 10400, false, true}},
    {27, {"Crystalaze-Travel-1.png", 10500, false, true}},
    {28, {"KillMill-Travel-1.png", 10600, false, true}},
    {29, {"Bubblevicious-Travel-1.png", 10700, false, true}},
    {30, {"ShellShock-Open-1.png", 10800, false, true}},
};

TEST(ObjectFactoryTableTest, RowsMatchTheTypeTable)
{
    for (const ObjectFactory::Row& row : ObjectFactory::rows()) {
        const auto it = kTypes.find(row.type);
        ASSERT_NE(it, kTypes.end()) << "type " << row.type << " must create nothing";
        EXPECT_STREQ(row.firstFrame, it->second.frame) << row.type;
        EXPECT_EQ(row.tag, it->second.tag) << row.type;
        EXPECT_EQ(row.addsEntryIndex, it->second.addsIndex) << row.type;
        EXPECT_EQ(row.presetsHealth, it->second.presetsHealth) << row.type;
        EXPECT_NE(row.create, nullptr) << row.type;
        // Comparing addresses also proves that no type has two rows, because find could return
        // only one of them.
        EXPECT_EQ(ObjectFactory::find(row.type), &row);
    }
    // The gaps between the known types, both ends and a negative number. 11000 and 11100 are tag
    // values in kTypes, yet levels also carry them as entry types at index 0.
    for (const int type : {0, 1, 4, 17, 18, 19, 21, 22, 31, 11000, 11100, -1}) {
        EXPECT_EQ(ObjectFactory::find(type), nullptr) << type;
    }
}

class ObjectFactoryTest : public LevelTestFixture {
  protected:
    void requireType(int type)
    {
        if (ObjectFactory::find(type) == nullptr) GTEST_FAIL() << "type " << type << " has no factory row yet";
    }
};

TEST_F(ObjectFactoryTest, RepeatedEntriesOfOneKindGetATagPerEntryIndex)
{
    requireType(3);
    // Type 1 has no factory row, so the seven fillers at indexes 0 to 6 create nothing and only
    // push the two gliders to indexes 7 and 8.
    std::vector<LevelEntry> entries(9, LevelEntry{1, 1, 50, 0});
    entries[7] = LevelEntry{3, 4, 50, 0};
    entries[8] = LevelEntry{3, 4, 50, 0};
    startLevel(entries);
    runUntilStep(300);
    for (const int tag : {11107, 11108}) {
        auto* glider = dynamic_cast<GameCharacter*>(level->getChildByTag(tag));
        ASSERT_NE(glider, nullptr) << tag;
        EXPECT_EQ(glider->getGameObjectTypeValue(), kObjectTypeGlider);
        EXPECT_EQ(glider->getZOrder(), ObjectFactory::kObjectZ);
        EXPECT_EQ(glider->getPositionTag(), 4);
        EXPECT_EQ(glider->getOffsetTag(), 50);
    }
}

TEST_F(ObjectFactoryTest, TheEntryAtIndexZeroIsNeverReleased)
{
    requireType(20);
    startLevel({LevelEntry{20, 1, 50, 0}, LevelEntry{20, 2, 50, 60}});
    runUntilStep(300);
    // Finding the second entry's object first shows that the stream is running, so the missing
    // 50100 below is not just a late start.
    EXPECT_NE(level->getChildByTag(50101), nullptr);
    // Step numbers count from the level's start, so the first pass runs one step and each later
    // one 60 more, with the last look at step 841.
    for (int step = 301; step <= 900; step += 60) {
        runUntilStep(step);
        EXPECT_EQ(level->getChildByTag(50100), nullptr) << step;
    }
}

TEST_F(ObjectFactoryTest, ARandomAstronautTakesTheOffsetFirstThenTheEdge)
{
    requireType(20);
    startLevel({});
    for (const std::uint64_t seed : {1u, 2u, 3u, 99u}) {
        eng::Random::instance().seed(seed);
        // Declarators are initialised from left to right, so first is the earlier draw. Seeding
        // again below makes createObject meet the same two numbers.
        const std::uint32_t first = eng::arc4random(), second = eng::arc4random();
        eng::Random::instance().seed(seed);
        level->createObject(20, 5, 1000);
        auto* astronaut = dynamic_cast<GameCharacter*>(level->getChildByTag(50100));
        ASSERT_NE(astronaut, nullptr);
        // The low four bits give 0 to 15: 0 becomes (0 + 2) * 5 = 10 and 15 becomes 85.
        EXPECT_EQ(astronaut->getOffsetTag(), int(((first & 15u) + 2u) * 5u)) << seed;
        EXPECT_EQ(astronaut->getPositionTag(), int((second & 3u) + 1u)) << seed;
        EXPECT_EQ(astronaut->getCharacterHealth(), 80);
        EXPECT_EQ(astronaut->getGameObjectTypeValue(), kObjectTypeAstronaut);
        // The next pass creates another object with tag 50100, and the lookup must not find this
        // one.
        astronaut->removeFromParent();
    }
}

TEST_F(ObjectFactoryTest, RandomOffsetsAndEdgesStayInTheirSets)
{
    requireType(20);
    startLevel({});
    std::map<int, int> offsets, edges;
    // With 16 equally likely offsets, the chance that 400 draws miss one is about 1 in 10 billion.
    for (int i = 0; i < 400; ++i) {
        level->createObject(20, 5, 1000);
        auto* astronaut = dynamic_cast<GameCharacter*>(level->getChildByTag(50100));
        ASSERT_NE(astronaut, nullptr);
        ++offsets[astronaut->getOffsetTag()];
        ++edges[astronaut->getPositionTag()];
        astronaut->removeFromParent();
    }
    // 10, 15, ..., 85 and edges 1 to 4, each drawn.
    ASSERT_EQ(offsets.size(), 16u);
    // The map is sorted, so its ends are the extremes. Sixteen different multiples of 5 from 10 to
    // 85 leave no value out.
    EXPECT_EQ(offsets.begin()->first, 10);
    EXPECT_EQ(offsets.rbegin()->first, 85);
    for (const auto& [offset, count] : offsets)
        EXPECT_EQ(offset % 5, 0) << offset;
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_EQ(edges.begin()->first, 1);
    EXPECT_EQ(edges.rbegin()->first, 4);
}

TEST_F(ObjectFactoryTest, FixedPlacesAreKept)
{
    requireType(20);
    startLevel({});
    // Neither argument is one of the values that ask for a random place, 5 for the edge and 1000
    // for the offset.
    level->createObject(20, 3, 40);
    auto* astronaut = dynamic_cast<GameCharacter*>(level->getChildByTag(50100));
    ASSERT_NE(astronaut, nullptr);
    EXPECT_EQ(astronaut->getPositionTag(), 3);
    EXPECT_EQ(astronaut->getOffsetTag(), 40);
    EXPECT_EQ(astronaut->getZOrder(), ObjectFactory::kObjectZ);
}

} // namespace
