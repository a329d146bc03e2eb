// Both bosses released by their level entries through the object factory,
// and a level held open by the mill's minions after the mill is gone.
#include "bosses/BossEntryFixture.h"

#include "bosses/Crystalaze.h"
#include "bosses/KillMill.h"

namespace {

using BossEntryTest = BossEntryFixture;

// One row per boss. The class check is a function pointer to an instance of the template below, so
// rows for different classes fit in one array.
struct EntryCase {
    LevelEntry entry;
    int tag;
    const char* firstFrame;
    bool (*isClass)(GameCharacter*);
};

template <class T> bool is(GameCharacter* c) { return dynamic_cast<T*>(c) != nullptr; }

TEST_F(BossEntryTest, EachEntryReleasesItsBossHiddenThenFighting)
{
    const EntryCase cases[] = {
        {LevelEntry{27, 4, 80, 0}, 10500, "Crystalaze-Travel-1.png", &is<Crystalaze>},
        {LevelEntry{28, 5, 1000, 0}, 10600, "KillMill-Travel-1.png", &is<KillMill>},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.tag);
        // The fixture is already set up when the test begins, so it is torn down and rebuilt to
        // give each row a fresh level.
        TearDown();
        SetUp();
        startLevel({kSkipped, c.entry, LevelEntry{1, 1, 50, 1}});
        runUntilStep(300);
        GameCharacter* b = tagged(c.tag);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(c.isClass(b));
        EXPECT_EQ(b->getCharacterState(), kStateSpawning);
        EXPECT_FALSE(b->isVisible());
        EXPECT_EQ(b->getCharacterHealth(), 80);
        EXPECT_TRUE(b->isFrameDisplayed(eng::SpriteFrameCache::instance().getSpriteFrameByName(c.firstFrame)));
        // Step 300 + 900 + 660 + 1 = 1861: the boss still hidden at step 300 must be visible and
        // travelling by now.
        runUntilStep(300 + 15 * 60 + 11 * 60 + 1);
        EXPECT_EQ(b->getCharacterState(), kStateTravelling);
        EXPECT_TRUE(b->isVisible());
    }
}

TEST_F(BossEntryTest, TheLevelWaitsForTheMillsGlidersAfterTheMillIsGone)
{
    startLevel({kSkipped, LevelEntry{28, 5, 1000, 0}});
    runUntilStep(300 + 15 * 60 + 11 * 60 + 2);
    GameCharacter* b = tagged(10600);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(tagged(11101), nullptr) << "the first wave is out";
    b->changeState(kStateDead);
    int step = 300 + 15 * 60 + 11 * 60 + 2;
    // The search may run up to step 2100, so it gives up after 238 steps; the assertion below
    // tells a removed mill from a timeout.
    while (tagged(10600) != nullptr && step < 300 + 15 * 60 + 11 * 60 + 4 * 60)
        runUntilStep(++step);
    ASSERT_EQ(tagged(10600), nullptr) << "the mill is gone";
    // Thirty more steps give the level time to notice the missing boss, so a completion that
    // ignored the minions would show.
    runUntilStep(step + 30);
    EXPECT_FALSE(level->allCleared()) << "gliders are still out";
    EXPECT_FALSE(completed());
}

} // namespace
