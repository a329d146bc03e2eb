// A store set aside: play that must leave nothing behind writes into an
// empty scratch store, and the player's values and file come back exactly.
#include "TempFolder.h"

#include "data/UserStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using eng::UserStore;

// Reads the file byte for byte, so two calls can be compared exactly. A file that cannot be opened
// gives an empty string, not an error.
std::string bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UserStoreAsideTest : public ::testing::Test {
  protected:
    void TearDown() override
    {
        // The store is one instance shared by all tests, and a failed ASSERT can end a test while
        // it is still set aside. Restoring first, then opening with no folder, moves the store off
        // the folder before the fixture deletes it.
        store().restore();
        store().openAt("");
    }
    static UserStore& store() { return UserStore::instance(); }
    TempFolder folder;
};

TEST_F(UserStoreAsideTest, WritesWhileAsideNeverReachTheFileAndThePlayersValuesComeBack)
{
    store().openAt(folder.path().string());
    store().setInt("Kept", 1);
    store().flush();
    // Left unflushed on purpose: only setAside() can put this value into the file checked below.
    store().setInt("Unsaved", 2);

    store().setAside();
    EXPECT_TRUE(store().isSetAside());
    // Read after setAside(), which itself writes the file. A copy taken earlier would lack
    // "Unsaved", and the comparison below would fail.
    const std::string onDisk = bytes(folder / "settings.plist");
    EXPECT_NE(onDisk.find("Unsaved"), std::string::npos) << "what was unsaved is saved first";
    EXPECT_FALSE(store().hasKey("Kept")) << "the scratch store starts empty";
    store().setInt("Kept", 99);
    store().setInt("Scratch", 3);
    EXPECT_TRUE(store().flush()) << "a flush of the scratch store is no problem";
    store().flushInBackground();
    // Without this wait, a background write could still land after the file had been compared.
    store().waitForWrites();
    EXPECT_EQ(bytes(folder / "settings.plist"), onDisk);
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::None);

    store().restore();
    EXPECT_FALSE(store().isSetAside());
    EXPECT_EQ(store().getInt("Kept"), 1);
    EXPECT_EQ(store().getInt("Unsaved"), 2);
    EXPECT_FALSE(store().hasKey("Scratch"));
    store().setInt("After", 4);
    EXPECT_TRUE(store().flush()) << "the player's file is written again";
    // Opening the same folder again reads the file, so the values below come from disk and not
    // from memory.
    store().openAt(folder.path().string());
    EXPECT_EQ(store().getInt("After"), 4);
    EXPECT_EQ(store().getInt("Kept"), 1);
    EXPECT_FALSE(store().hasKey("Scratch"));
}

// The browser's store: nothing is handed to the page's storage while aside.
TEST_F(UserStoreAsideTest, AStoreKeptByItsOwnerIsNotHandedAnythingWhileAside)
{
    std::vector<std::string> persisted;
    store().openWith("", [&persisted](const std::string& text) {
        persisted.push_back(text);
        return UserStore::Persisted::Kept;
    });
    store().setInt("Kept", 1);
    store().setAside();
    // No flush was called here, so this one text was handed over by setAside() itself.
    ASSERT_EQ(persisted.size(), 1U) << "the unsaved value, once";
    store().setInt("Scratch", 2);
    store().flush();
    EXPECT_EQ(persisted.size(), 1U);
    store().restore();
    store().setInt("After", 3);
    store().flush();
    // One text from setAside() and one from the flush of "After" make two. ASSERT stops the test
    // before back() is called on a vector that might be empty.
    ASSERT_EQ(persisted.size(), 2U);
    EXPECT_EQ(persisted.back().find("Scratch"), std::string::npos);
    EXPECT_NE(persisted.back().find("After"), std::string::npos);
}

TEST_F(UserStoreAsideTest, SettingAsideOrRestoringTwiceDoesNothingMore)
{
    store().openAt(folder.path().string());
    store().setInt("Kept", 1);
    // Nothing is set aside yet, so this must leave the open store's values alone.
    store().restore();
    EXPECT_EQ(store().getInt("Kept"), 1);
    store().setAside();
    store().setInt("Scratch", 2);
    // If this call set the scratch store aside in turn, "Scratch" would be gone at once and the
    // player's values could be lost.
    store().setAside();
    EXPECT_EQ(store().getInt("Scratch"), 2) << "the scratch store stays";
    store().restore();
    store().restore();
    EXPECT_EQ(store().getInt("Kept"), 1);
    EXPECT_FALSE(store().hasKey("Scratch"));
}

// A store opened elsewhere while one was set aside (the program's next
// store, or a watch left open when its folder went): restoring brings back
// nothing of the old one, and nothing is written into the old folder.
TEST_F(UserStoreAsideTest, OpeningAnewForgetsWhatWasSetAside)
{
    TempFolder other;
    store().openAt(folder.path().string());
    store().setInt("Old", 1);
    store().setAside();
    // With the folder gone, a late write to the old store would show up as the folder existing
    // again at the end.
    std::filesystem::remove_all(folder.path());

    store().openAt(other.path().string());
    store().setInt("New", 2);
    // Must change nothing: openAt() has already dropped what was set aside, so "New" and the new
    // path stay.
    store().restore();
    EXPECT_FALSE(store().isSetAside());
    EXPECT_EQ(store().filePath(), (other / "settings.plist").string());
    EXPECT_FALSE(store().hasKey("Old"));
    EXPECT_EQ(store().getInt("New"), 2);
    store().setInt("After", 3);
    EXPECT_TRUE(store().flush());
    EXPECT_FALSE(std::filesystem::exists(folder.path())) << "nothing written where the old store was";
    EXPECT_NE(bytes(other / "settings.plist").find("After"), std::string::npos);
}

} // namespace
