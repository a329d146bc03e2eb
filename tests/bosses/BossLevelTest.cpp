// A boss released by a level entry through the object factory: the level
// is not complete while the boss lives, nor while entries remain.
#include "bosses/BossEntryFixture.h"

#include "bosses/Insectidroid.h"
#include "bosses/Mastermind.h"

#include <algorithm>

namespace {

using BossLevelTest = BossEntryFixture;

struct EntryCase {
    LevelEntry entry;
    int tag;
    const char* firstFrame;
};

TEST_F(BossLevelTest, TheFactoryReleasesEachBossHiddenWithItsTagAndPicture)
{
    const EntryCase cases[] = {
        {LevelEntry{23, 3, 50, 0}, 10100, "Insectidroid-Travel1.png"},
        {LevelEntry{24, 4, 80, 0}, 10200, "Mastermind-Travel1.png"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.tag);
        // GoogleTest calls SetUp before the test body and TearDown after it. Tearing down first
        // keeps the calls paired and gives each case a fresh level.
        TearDown();
        SetUp();
        startLevel({kSkipped, c.entry, LevelEntry{1, 1, 50, 1}});
        // At 60 steps a second this is 5 s, when the entry after the skipped one is released.
        runUntilStep(300);
        GameCharacter* b = tagged(c.tag);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getCharacterState(), kStateSpawning);
        EXPECT_FALSE(b->isVisible());
        // Both bosses start with 80, although the third number of their entries differs (50 and
        // 80).
        EXPECT_EQ(b->getCharacterHealth(), 80);
        EXPECT_TRUE(b->isFrameDisplayed(eng::SpriteFrameCache::instance().getSpriteFrameByName(c.firstFrame)));
        // Steps count from the start of the level, so this is step 1861: 15 s and then 11 s after
        // the release, plus one step to be past the change.
        runUntilStep(300 + 15 * 60 + 11 * 60 + 1);
        EXPECT_EQ(b->getCharacterState(), kStateTravelling);
        EXPECT_TRUE(b->isVisible());
    }
}

struct CompletionCase {
    const char* name;
    std::vector<LevelEntry> entries; // the boss comes at 5 s
    int lastEntrySeconds;            // when the last entry is released
};

TEST_F(BossLevelTest, TheLevelCompletesOnceTheBossIsGoneAndEveryEntryReleased)
{
    // The 1 or 60 in the third entry sets the last release: 5 + 1 = 6 s, or 5 + 60 = 65 s.
    const CompletionCase cases[] = {
        {"entries done first",
         {kSkipped, LevelEntry{23, 3, 50, 0}, LevelEntry{1, 1, 50, 1}, LevelEntry{1, 1, 50, 0}},
         6},
        {"entries after the boss",
         {kSkipped, LevelEntry{23, 3, 50, 0}, LevelEntry{1, 1, 50, 60}, LevelEntry{1, 1, 50, 0}},
         65},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        startLevel(c.entries);
        runUntilStep(40 * 60);
        GameCharacter* b = tagged(10100);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(completed()) << "the boss is alive";
        // From here the boss is on its way out of the level. The pointer must not be used after
        // the next run, which is why the object is looked up again by its tag.
        b->changeState(kStateDead);
        runUntilStep(45 * 60);
        EXPECT_EQ(tagged(10100), nullptr) << "removed";
        if (c.lastEntrySeconds > 45) {
            runUntilStep((c.lastEntrySeconds - 1) * 60);
            EXPECT_FALSE(completed()) << "an entry is still to come";
        }
        // Counts from whichever comes later, the boss's removal or the last entry, with 2 s to
        // spare: step 2820 in the first case and 4020 in the second.
        runUntilStep((std::max(c.lastEntrySeconds, 45) + 2) * 60);
        EXPECT_TRUE(completed());
    }
}

TEST_F(BossLevelTest, AnUnbeatenBossHoldsTheLevelOpen)
{
    startLevel({kSkipped, LevelEntry{24, 4, 80, 0}});
    // Runs to 95 s, 90 s after the release. No entry follows the boss, so it alone keeps the level
    // from completing.
    runUntilStep(300 + 90 * 60);
    ASSERT_NE(tagged(10200), nullptr);
    EXPECT_FALSE(completed());
}

} // namespace
