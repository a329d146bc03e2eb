// Watching: play that leaves nothing behind. What the store, the records,
// the counters and the random generator hold before comes back after, and
// nothing written meanwhile reaches a file.
#include "support/GameTestFixture.h"

#include "input/KeyboardControls.h"
#include "manager/Progress.h"
#include "manager/Settings.h"
#include "records/RecordsFile.h"

#include <vector>

namespace {

class WatchingTest : public GameTestFixture {
  protected:
    GameManager& gm() { return *GameManager::sharedGameManager(); }
};

TEST_F(WatchingTest, NothingWrittenWhileWatchingOutlivesIt)
{
    Progress player;
    player.setStars(2, 3, 2);
    Settings settings;
    settings.setMusicEnabled(false);
    settings.setSoundsEnabled(true);
    gm().setCurrentScore(777);
    // Unsaved when watching begins: it still reaches the file.
    store().setInt("Unsaved", 5);

    std::vector<std::uint32_t> expectedDraws;
    {
        const eng::Random::State before = eng::Random::instance().state();
        for (int i = 0; i < 3; ++i)
            expectedDraws.push_back(eng::arc4random());
        eng::Random::instance().setState(before);
    }

    gm().setWatching(true);
    ASSERT_TRUE(gm().isWatching());
    // The scratch store has the player's switches and nothing else of theirs.
    EXPECT_FALSE(Settings().musicEnabled());
    EXPECT_TRUE(Settings().soundsEnabled());
    EXPECT_EQ(Progress().stars(2, 3), 0);
    Progress scratch;
    scratch.setStars(2, 3, 3);
    scratch.setGameOver(false);
    scratch.save();
    store().flush();
    gm().setCurrentScore(99999);
    EXPECT_TRUE(gm().getRecords().unlock("grp.ROOKIE"));
    gm().getRecords().save();
    for (int i = 0; i < 10; ++i)
        eng::arc4random();
    gm().setWatching(false);

    EXPECT_FALSE(gm().isWatching());
    EXPECT_EQ(gm().getCurrentScore(), 777);
    EXPECT_EQ(Progress().stars(2, 3), 2);
    for (const std::uint32_t expected : expectedDraws)
        EXPECT_EQ(eng::arc4random(), expected);
    EXPECT_FALSE(std::filesystem::exists(storeDir() / RecordsFile::kFileName));
    EXPECT_TRUE(gm().getRecords().unlock("grp.ROOKIE")) << "the unlock while watching was not the player's";

    // What the next run reads from the files.
    store().openAt(storeDir().string());
    EXPECT_EQ(store().getInt("Unsaved"), 5);
    EXPECT_EQ(Progress().stars(2, 3), 2) << "the player's own, not the watched ones";
}

TEST_F(WatchingTest, BeginningOrEndingTwiceChangesNothing)
{
    Progress().setStars(1, 1, 1);
    gm().setWatching(false);
    EXPECT_EQ(Progress().stars(1, 1), 1);
    gm().setWatching(true);
    Progress().setStars(1, 1, 3);
    gm().setWatching(true);
    EXPECT_EQ(Progress().stars(1, 1), 3) << "the scratch store stays";
    gm().setWatching(false);
    gm().setWatching(false);
    EXPECT_EQ(Progress().stars(1, 1), 1);
}

TEST_F(WatchingTest, AFreshStartEndsWatching)
{
    Progress().setStars(1, 1, 2);
    gm().setWatching(true);
    gm().restoreStartValues();
    EXPECT_FALSE(gm().isWatching());
    EXPECT_EQ(Progress().stars(1, 1), 2);
}

// What is watched (a replay, the attract mode's autopilot) presses the
// default keys: the player's own bindings wait aside and come back.
TEST_F(WatchingTest, PlaysWithTheDefaultKeysAndGivesThePlayersBack)
{
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    eng::KeyboardControlsTable mine = eng::KeyboardControlsTable::defaults();
    ASSERT_TRUE(mine.setKey(eng::ControlTarget::Primary, 0, "K").accepted());
    ASSERT_TRUE(keys.setTable(mine));
    gm().setWatching(true);
    EXPECT_EQ(keys.table().targetOfKey("Z"), eng::ControlTarget::Primary);
    EXPECT_EQ(keys.table().targetOfKey("K"), eng::ControlTarget::None);
    gm().setWatching(false);
    EXPECT_EQ(keys.table().targetOfKey("K"), eng::ControlTarget::Primary);
    keys.setTable(eng::KeyboardControlsTable::defaults());
}

} // namespace
