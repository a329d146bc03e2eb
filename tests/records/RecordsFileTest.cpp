// The records file beside the store's: read back whole, a damaged file set
// aside while the game goes on, left-overs of a cut write removed, and the
// records following the store to another folder.
#include "records/RecordsFile.h"
#include "records/RecordKeeper.h"

#include "data/UserStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every test works in a temporary folder named after the process and the test, so tests running
// side by side do not share files.
class RecordsFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("astro-records-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // The store is a singleton that outlives the test, so it is pointed elsewhere before its
        // folder is deleted.
        eng::UserStore::instance().openAt("");
        fs::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the caller goes on. Binary mode keeps the bytes as given.
    void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    fs::path folder;
};

TEST_F(RecordsFileTest, SavedRecordsReadBackWhole)
{
    const RecordsFile file(folder.string());
    Records records;
    records.setPlayerName("ACE");
    records.unlock("grp.ROOKIE", "2027-01-02");
    ASSERT_TRUE(file.save(records));
    EXPECT_TRUE(fs::exists(folder / "records.plist"));
    // load() returns a separate Records, so what is checked here came from the disk and not from
    // the object saved above.
    const Records back = file.load();
    EXPECT_EQ(back.playerName(), "ACE");
    EXPECT_NE(back.achievement("grp.ROOKIE"), nullptr);
}

TEST_F(RecordsFileTest, ADamagedFileIsSetAsideAndTheNextSaveWritesAFreshOne)
{
    // Cut markup, binary bytes and text in another format must all end the same way: empty
    // records, the default name and the file moved aside.
    const std::string cases[] = {"", "<plist><dict><key>Games", "\x89PNG garbage", "[1, 2, 3]"};
    const RecordsFile file(folder.string());
    int round = 0;
    for (const std::string& damage : cases) {
        SCOPED_TRACE(round++);
        write(folder / "records.plist", damage);
        const Records records = file.load();
        EXPECT_TRUE(records.games().empty());
        EXPECT_EQ(records.playerName(), "PILOT");
        EXPECT_FALSE(fs::exists(folder / "records.plist"));
        EXPECT_TRUE(fs::exists(folder / "records.plist.corrupt"));
        // Saving must work straight after the damage. The next round then overwrites this good
        // file with its own damaged text.
        ASSERT_TRUE(file.save(records));
        EXPECT_TRUE(file.load().games().empty());
    }
    // The last three damaged files are kept.
    EXPECT_TRUE(fs::exists(folder / "records.plist.corrupt.2"));
    // Four files were set aside in all, so a further name here would mean that more than three are
    // kept.
    EXPECT_FALSE(fs::exists(folder / "records.plist.corrupt.3"));
}

TEST_F(RecordsFileTest, OpeningRemovesWhatACutWriteLeftAndLeavesTheStoreAlone)
{
    write(folder / "records.plist.tmp-abc123", "half a fi");
    // Both left-overs have the same form of suffix and differ in the name before it, so the
    // clean-up must go by the records file's own name.
    write(folder / "settings.plist.tmp-zzz999", "the store's own");
    const RecordsFile file(folder.string());
    (void)file.load();
    EXPECT_FALSE(fs::exists(folder / "records.plist.tmp-abc123"));
    EXPECT_TRUE(fs::exists(folder / "settings.plist.tmp-zzz999"));
}

TEST_F(RecordsFileTest, TheKeeperFollowsTheStoreAndNeverTouchesItsKeys)
{
    eng::UserStore& store = eng::UserStore::instance();
    store.openAt((folder / "one").string());
    store.setInt("Area1-1", 2);
    RecordKeeper keeper;
    // A fixed date keeps the unlock independent of the clock.
    keeper.setDateSource([] { return std::string("2027-01-02"); });
    ASSERT_TRUE(keeper.unlock("grp.ROOKIE"));
    EXPECT_TRUE(fs::exists(folder / "one" / "records.plist"));
    EXPECT_FALSE(store.hasKey(RecordsFile::kStoreKey));
    EXPECT_EQ(store.getInt("Area1-1"), 2);

    // The keeper is not told about the move. The same object must notice it, find nothing in the
    // new folder, and find the achievement again once the store returns to the first.
    store.openAt((folder / "two").string());
    EXPECT_EQ(keeper.records().achievement("grp.ROOKIE"), nullptr);
    store.openAt((folder / "one").string());
    EXPECT_NE(keeper.records().achievement("grp.ROOKIE"), nullptr);

    // A store without a folder (the browser's) keeps them under one key of its own.
    std::string saved;
    // The callback holds a reference to the local string, so it must not stay in the store after
    // this test; the openWith below replaces it with one that captures nothing.
    store.openWith("", [&saved](const std::string& text) {
        saved = text;
        return eng::UserStore::Persisted::Kept;
    });
    ASSERT_TRUE(keeper.unlock("grp.AREA1_CLEARED"));
    EXPECT_NE(saved.find("grp.AREA1_CLEARED"), std::string::npos);
    store.openWith(saved, [](const std::string&) { return eng::UserStore::Persisted::Kept; });
    // The achievement must still be found after reset(), so reset() may not erase what the store
    // has kept.
    keeper.reset();
    EXPECT_NE(keeper.records().achievement("grp.AREA1_CLEARED"), nullptr);
}

} // namespace
