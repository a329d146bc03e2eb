#include "TempFolder.h"

#include "data/PlistValue.h"
#include "data/UserStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using eng::PlistValue;
using eng::UserStore;

// Binary mode and the stream buffer iterators keep each byte, white space included, so the result
// can be compared exactly.
std::string fileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every test opens the one store in its own fresh folder, and catches what
// the store says.
class UserStoreTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        store().setReport([this](const std::string& line) { said.push_back(line); });
    }
    void TearDown() override
    {
        store().setReadFile(nullptr);
        store().setWriteFile(nullptr);
        store().openAt("");
        store().setReport(nullptr);
    }
    UserStore& store() { return UserStore::instance(); }
    fs::path settingsFile() const { return folder / "settings.plist"; }
    void reopen() { store().openAt(folder.path().string()); }

    // The names in the folder other than settings.plist itself.
    std::vector<std::string> litter() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder.path())) {
            if (e.path().filename() != "settings.plist") names.push_back(e.path().filename().string());
        }
        return names;
    }

    // Goes around the store, so a test can plant kinds that its setters do not write, such as
    // reals.
    void writeSettings(const PlistValue& values) const { folder.write("settings.plist", values.toXml()); }

    TempFolder folder;
    std::vector<std::string> said;
};

TEST_F(UserStoreTest, ValuesSurviveAFlushAndAReload)
{
    // None of these three folders exists yet, so they have to be created before the first flush
    // can succeed.
    const fs::path nested = folder / "not/yet/there";
    store().openAt(nested.string());
    EXPECT_FALSE(store().hasKey("Initialized"));
    EXPECT_FALSE(store().getBool("Initialized"));
    EXPECT_EQ(store().getInt("RestoreLives"), 0);
    EXPECT_EQ(store().getString("CurrentBGM"), "");

    const std::string awkward = "bgm <&> \"title\"\r\n\tü.mp4";
    store().setBool("Initialized", true);
    store().setBool("GameOver", false);
    store().setInt("RestoreLives", 5);
    store().setInt("Min", INT_MIN);
    store().setInt("Max", INT_MAX);
    store().setString("CurrentBGM", awkward);
    store().setString("Empty", "");
    // The second value for the same key replaces 5, and 4 is what has to come back after the
    // reload.
    store().setInt("RestoreLives", 4);
    ASSERT_TRUE(store().flush());
    EXPECT_TRUE(fs::is_regular_file(nested / "settings.plist"));

    // Opening another folder first empties the memory, so the values checked below can come only
    // from the file.
    store().openAt((folder / "elsewhere").string());
    EXPECT_FALSE(store().hasKey("Initialized")) << "another folder, another store";
    store().openAt(nested.string());
    EXPECT_TRUE(store().getBool("Initialized"));
    // A stored false and a missing key both read as false; hasKey tells them apart.
    EXPECT_TRUE(store().hasKey("GameOver"));
    EXPECT_FALSE(store().getBool("GameOver"));
    EXPECT_EQ(store().getInt("RestoreLives"), 4);
    EXPECT_EQ(store().getInt("Min"), INT_MIN);
    EXPECT_EQ(store().getInt("Max"), INT_MAX);
    EXPECT_EQ(store().getString("CurrentBGM"), awkward);
    EXPECT_TRUE(store().hasKey("Empty"));
}

TEST_F(UserStoreTest, UnflushedChangesAreNotOnDisk)
{
    reopen();
    store().setInt("Area1-1", 3);
    ASSERT_TRUE(store().flush());
    store().setInt("Area1-1", 1);
    // The 1 lives only in memory and is dropped here, so the flushed 3 comes back.
    reopen();
    EXPECT_EQ(store().getInt("Area1-1"), 3);
}

TEST_F(UserStoreTest, KeysOfAnotherTypeConvert)
{
    writeSettings(PlistValue::makeDictionary({
        {"text12", PlistValue::makeString("12")},
        {"textTrue", PlistValue::makeString("true")},
        {"textWord", PlistValue::makeString("yes please")},
        {"int7", PlistValue::makeInteger(7)},
        {"int0", PlistValue::makeInteger(0)},
        {"huge", PlistValue::makeInteger(1LL << 40)},
        {"real", PlistValue::makeReal(2.9)},
        {"yes", PlistValue::makeBoolean(true)},
    }));
    reopen();
    struct Case {
        const char* key;
        bool asBool;
        int asInt;
        const char* asString;
    };
    // 1LL << 40 does not fit an int and stops at INT_MAX instead of losing its upper bits, which
    // would give 0. The real 2.9 is cut to 2. A word counts as true only when it is the whole
    // text, so yes please is false.
    const Case cases[] = {
        {"text12", true, 12, "12"}, {"textTrue", true, 0, "true"}, {"textWord", false, 0, "yes please"},
        {"int7", true, 7, ""},      {"int0", false, 0, ""},        {"huge", true, INT_MAX, ""},
        {"real", true, 2, ""},      {"yes", true, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store().getBool(c.key), c.asBool) << c.key;
        EXPECT_EQ(store().getInt(c.key), c.asInt) << c.key;
        EXPECT_EQ(store().getString(c.key), c.asString) << c.key;
    }
}

// Every corrupt file once went to the same name, so a second one lost the
// first: the last three are kept, newest first.
TEST_F(UserStoreTest, TheLastThreeCorruptFilesAreKeptUnderDistinctNames)
{
    const char* const broken[] = {"first", "second", "third", "fourth"};
    for (const char* text : broken) {
        folder.write("settings.plist", text);
        reopen();
        EXPECT_FALSE(fs::exists(settingsFile())) << text;
    }
    EXPECT_EQ(fileText(folder / "settings.plist.corrupt"), "fourth");
    EXPECT_EQ(fileText(folder / "settings.plist.corrupt.1"), "third");
    EXPECT_EQ(fileText(folder / "settings.plist.corrupt.2"), "second");
    EXPECT_FALSE(fs::exists(folder / "settings.plist.corrupt.3")) << "only three are kept";
    // A good file sets nothing aside.
    store().setBool("GameOver", true);
    ASSERT_TRUE(store().flush());
    reopen();
    EXPECT_EQ(fileText(folder / "settings.plist.corrupt"), "fourth");
}

TEST_F(UserStoreTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty)
{
    struct Case {
        const char* what;
        std::string text;
    };
    // The array is a valid property list, but the store needs a dictionary at the root, so it is
    // treated like damage.
    const Case cases[] = {
        {"garbage", "\x89PNG not a plist"},
        {"truncated", PlistValue::makeDictionary({{"GameOver", PlistValue::makeBoolean(false)}}).toXml().substr(0, 90)},
        {"array root", PlistValue::makeArray({PlistValue::makeInteger(1)}).toXml()},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        // The copy set aside by the previous case has to go, or it could be mistaken for the one
        // this case should make.
        fs::remove(folder / "settings.plist.corrupt");
        folder.write("settings.plist", c.text);
        reopen();
        EXPECT_FALSE(store().hasKey("GameOver")) << c.what;
        // The bad file is renamed and not copied, so its old name is free for the next flush.
        EXPECT_FALSE(fs::exists(settingsFile())) << c.what;
        EXPECT_EQ(fileText(folder / "settings.plist.corrupt"), c.text) << c.what << ": kept for inspection";

        store().setBool("GameOver", true);
        EXPECT_TRUE(store().flush()) << c.what;
        reopen();
        EXPECT_TRUE(store().getBool("GameOver")) << c.what << ": a fresh file replaces it";
    }
}

// What is not a file at all is set aside like a broken file; none of it may
// hang the start (a FIFO with no writer) or be followed elsewhere.
TEST_F(UserStoreTest, WhatIsNotAFileIsSetAsideToo)
{
    folder.write("elsewhere.plist", PlistValue::makeDictionary({{"GameOver", PlistValue::makeBoolean(false)}}).toXml());
    struct Case {
        const char* what;
        void (*make)(const fs::path& settings, const fs::path& elsewhere);
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& settings, const fs::path&) { fs::create_directory(settings); }},
        {"a FIFO", [](const fs::path& settings, const fs::path&) { ::mkfifo(settings.c_str(), 0600); }},
        {"a link to nowhere",
         [](const fs::path& settings, const fs::path&) { fs::create_symlink("/nowhere/at/all", settings); }},
        {"a link to a link to itself",
         [](const fs::path& settings, const fs::path&) { fs::create_symlink(settings, settings); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder / "settings.plist.corrupt");
        c.make(settingsFile(), folder / "elsewhere.plist");
        reopen();
        EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::None) << c.what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(settingsFile()))) << c.what;
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / "settings.plist.corrupt"))) << c.what;
        store().setBool("GameOver", true);
        EXPECT_TRUE(store().flush()) << c.what;
        fs::remove(settingsFile());
    }
    // A link to a good store is read through.
    fs::create_symlink(folder / "elsewhere.plist", settingsFile());
    reopen();
    EXPECT_TRUE(store().hasKey("GameOver"));
}

// A store that is there but cannot be read may hold the player's progress:
// unlike a broken one it stays as it is, nothing is saved over it, and the
// game is told why, once. The readers stand in for a file that cannot be
// opened, as the superuser (who reads a file of mode 000) never sees.
TEST_F(UserStoreTest, AStoreThatCannotBeReadIsLeftAloneAndNeverSavedOver)
{
    struct Case {
        const char* what;
        UserStore::ReadFile read;
        const char* reason;
    };
    const Case cases[] = {
        {"refused",
         [](const std::string&) {
             return UserStore::FileRead{UserStore::FileRead::Result::CannotRead, {}, std::strerror(EACCES)};
         },
         std::strerror(EACCES)},
        {"read error",
         [](const std::string&) {
             return UserStore::FileRead{UserStore::FileRead::Result::CannotRead, {}, std::strerror(EIO)};
         },
         std::strerror(EIO)},
    };
    const std::string progress = PlistValue::makeDictionary({{"Area1-1", PlistValue::makeInteger(3)}}).toXml();
    for (const Case& c : cases) {
        said.clear();
        folder.write("settings.plist", progress);
        store().setReadFile(c.read);
        reopen();
        EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::Unreadable) << c.what;
        EXPECT_FALSE(store().hasKey("Area1-1")) << c.what;
        store().setInt("Area1-1", 0);
        EXPECT_FALSE(store().flush()) << c.what;
        store().flushInBackground();
        EXPECT_FALSE(store().waitForWrites()) << c.what;
        EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::Unreadable) << c.what;
        ASSERT_EQ(said.size(), 1U) << c.what << ": said once";
        EXPECT_NE(said[0].find(settingsFile().string()), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(c.reason), std::string::npos) << said[0];
        EXPECT_EQ(fileText(settingsFile()), progress) << c.what << ": left as it was";
        EXPECT_TRUE(litter().empty()) << c.what << ": nothing set aside";

        // Once it can be read again, the progress is there.
        store().setReadFile(nullptr);
        reopen();
        EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::None) << c.what;
        EXPECT_EQ(store().getInt("Area1-1"), 3) << c.what;
    }
}

// The real file system's side of the case above: a store of mode 000 is
// one that cannot be opened, not one that is broken.
TEST_F(UserStoreTest, AStoreOfModeZeroIsLeftAlone)
{
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads a file of mode 000; the stand-in readers cover it";
    const std::string progress = PlistValue::makeDictionary({{"Area1-1", PlistValue::makeInteger(3)}}).toXml();
    folder.write("settings.plist", progress);
    fs::permissions(settingsFile(), fs::perms::none);
    reopen();
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::Unreadable);
    store().setInt("Area1-1", 0);
    EXPECT_FALSE(store().flush());
    ASSERT_EQ(said.size(), 1U);
    EXPECT_NE(said[0].find(std::strerror(EACCES)), std::string::npos) << said[0];
    fs::permissions(settingsFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fileText(settingsFile()), progress);
    EXPECT_TRUE(litter().empty());
}

// Two copies on one folder: the second reads the store but never saves, so
// what the first earns is not overwritten when the second closes.
TEST_F(UserStoreTest, ASecondCopyOnTheFolderReadsButNeverSaves)
{
    reopen();
    store().setInt("Area1-1", 2);
    ASSERT_TRUE(store().flush());
    store().openAt("");
    // The first copy: a lock of its own on the folder.
    const int first = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
    folder.write("settings.plist.tmp-Ab12Cd", "the first copy's flush in progress");

    reopen();
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::AnotherCopy);
    EXPECT_EQ(store().getInt("Area1-1"), 2);
    store().setInt("Area1-1", 0);
    EXPECT_FALSE(store().flush());
    store().flushInBackground();
    EXPECT_FALSE(store().waitForWrites());
    ASSERT_EQ(said.size(), 1U);
    EXPECT_NE(said[0].find("another copy"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(folder.path().string()), std::string::npos) << said[0];
    EXPECT_TRUE(fs::exists(folder / "settings.plist.tmp-Ab12Cd")) << "not litter while the first copy runs";
    store().openAt("");
    EXPECT_EQ(PlistValue::readFile(settingsFile().string())["Area1-1"].asInt(), 2);

    // A broken store is not the second copy's to set aside either.
    folder.write("settings.plist", "broken");
    reopen();
    EXPECT_EQ(fileText(settingsFile()), "broken");
    EXPECT_FALSE(fs::exists(folder / "settings.plist.corrupt"));

    // When the first copy ends, the folder is free.
    ::close(first);
    reopen();
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::None);
    store().setInt("Area1-1", 1);
    EXPECT_TRUE(store().flush());
}

// Stands in for a disk that is full until told otherwise.
struct FullDisk {
    static inline bool full = true;
    static inline int writes = 0;
    static std::string write(const std::string& path, const std::string& text)
    {
        ++writes;
        if (full) return std::strerror(ENOSPC);
        std::ofstream(path, std::ios::binary) << text;
        return {};
    }
};

// A failed save is said once (however many saves fail after it), every save
// tries again, and the values reach the disk once one can be written.
TEST_F(UserStoreTest, ASaveThatFailsIsSaidOnceAndTriedAgainAtEverySave)
{
    FullDisk::full = true;
    FullDisk::writes = 0;
    store().setWriteFile(&FullDisk::write);
    reopen();
    store().setInt("Area1-1", 2);
    EXPECT_FALSE(store().flush());
    store().flushInBackground();
    EXPECT_FALSE(store().waitForWrites());
    store().setInt("Area1-2", 1);
    store().flushInBackground();
    EXPECT_FALSE(store().waitForWrites());
    EXPECT_EQ(FullDisk::writes, 3) << "every save tries";
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::CannotSave);
    ASSERT_EQ(said.size(), 1U);
    EXPECT_NE(said[0].find(std::strerror(ENOSPC)), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(settingsFile().string()), std::string::npos) << said[0];

    FullDisk::full = false;
    store().flushInBackground();
    EXPECT_TRUE(store().waitForWrites());
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::None);
    EXPECT_EQ(said.size(), 2U) << "saving again is said too";
    store().setWriteFile(nullptr);
    reopen();
    EXPECT_EQ(store().getInt("Area1-1"), 2);
    EXPECT_EQ(store().getInt("Area1-2"), 1);
}

// Stands in for a slow disk: each write waits until it is let through.
struct SlowDisk {
    static inline std::mutex mutex;
    static inline std::condition_variable changed;
    static inline bool open = false, writing = false;
    static std::string write(const std::string& path, const std::string& text)
    {
        std::unique_lock<std::mutex> lock(mutex);
        writing = true;
        changed.notify_all();
        changed.wait(lock, [] { return open; });
        std::ofstream(path, std::ios::binary) << text;
        return {};
    }
    static void let(bool through)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        open = through;
        changed.notify_all();
    }
};

// The game goes on changing values while the writer thread saves: the file
// gets the values as they were when the save was handed over, whole.
TEST_F(UserStoreTest, ASaveWritesTheValuesAsTheyWereWhenItWasHandedOver)
{
    SlowDisk::let(false);
    SlowDisk::writing = false;
    store().setWriteFile(&SlowDisk::write);
    reopen();
    for (int i = 0; i < 3000; ++i)
        store().setInt("Key" + std::to_string(i), i);
    store().setString("CurrentBGM", std::string(100000, 'a'));
    store().flushInBackground();
    {
        std::unique_lock<std::mutex> lock(SlowDisk::mutex);
        SlowDisk::changed.wait(lock, [] { return SlowDisk::writing; });
    }
    for (int i = 0; i < 3000; ++i)
        store().setInt("Key" + std::to_string(i), -i);
    store().setString("CurrentBGM", "later");
    store().setBool("Later", true);
    SlowDisk::let(true);
    ASSERT_TRUE(store().waitForWrites());

    const PlistValue file = PlistValue::readFile(settingsFile().string());
    EXPECT_EQ(file.size(), 3001U);
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(file["Key" + std::to_string(i)].asInt(), i) << i;
    EXPECT_EQ(file["CurrentBGM"].asString(), std::string(100000, 'a'));
    EXPECT_EQ(store().getInt("Key7"), -7);
    EXPECT_EQ(store().getString("CurrentBGM"), "later");
}

TEST_F(UserStoreTest, WithNowhereToSaveTheStoreSaysSoAndKeepsItsValues)
{
    store().openInMemory("no folder to save progress in: neither XDG_DATA_HOME nor HOME is set");
    store().setInt("Area1-1", 3);
    EXPECT_FALSE(store().flush());
    store().flushInBackground();
    EXPECT_EQ(store().getInt("Area1-1"), 3);
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::CannotSave);
    EXPECT_EQ(said, std::vector<std::string>{"no folder to save progress in: neither XDG_DATA_HOME nor HOME is set"});
}

TEST_F(UserStoreTest, InterruptedFlushLeavesTheOldSettingsReadable)
{
    reopen();
    store().setInt("RestoreScore", 1200);
    ASSERT_TRUE(store().flush());
    // 9999 differs from the flushed 1200, so a store that took its values from the left-over file
    // would be noticed.
    const std::string newer = PlistValue::makeDictionary({{"RestoreScore", PlistValue::makeInteger(9999)}}).toXml();
    struct Case {
        const char* what;
        std::string leftOver;
    };
    // Even the complete left-over is not adopted: until it is renamed to settings.plist, the old
    // file is the one that counts.
    const Case cases[] = {
        {"temporary file cut short", newer.substr(0, newer.size() / 2)},
        {"temporary file written but never renamed", newer},
        {"temporary file empty", ""},
    };
    for (const Case& c : cases) {
        // The suffix after the last dash stands for a random part, so the clean-up has to match
        // the beginning of the name and not one fixed name.
        folder.write("settings.plist.tmp-a1B2c3", c.leftOver);
        reopen();
        EXPECT_EQ(store().getInt("RestoreScore"), 1200) << c.what;
        EXPECT_TRUE(litter().empty()) << c.what << ": the left-over is cleared away";
    }
}

TEST_F(UserStoreTest, FlushLeavesOnlyTheSettingsFile)
{
    reopen();
    // From the second pass on, flush has to replace a file that already exists.
    for (int i = 0; i < 3; ++i) {
        store().setInt("LevelSelectPage", i);
        ASSERT_TRUE(store().flush());
    }
    EXPECT_TRUE(litter().empty());
    EXPECT_TRUE(PlistValue::readFile(settingsFile().string()).isDictionary());
}

// A scratch store (a folder thrown away after the run) skips only the waits
// for the disk: what it writes, reloads and leaves behind is the same.
TEST_F(UserStoreTest, ScratchAndDurableStoresWriteTheSameFiles)
{
    std::optional<std::string> durableText;
    for (const UserStore::Durability durability : {UserStore::Durability::Durable, UserStore::Durability::Scratch}) {
        const fs::path where = folder / (durability == UserStore::Durability::Durable ? "durable" : "scratch");
        folder.write(where.filename().string() + "/settings.plist.tmp-abc123", "left over");
        store().openAt(where.string(), durability);
        store().setInt("RestoreScore", 1200);
        store().setString("CurrentBGM", "bgm_title.mp4");
        ASSERT_TRUE(store().flush());
        store().setBool("GameOver", false);
        store().flushInBackground();
        ASSERT_TRUE(store().waitForWrites());

        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(where))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"settings.plist"});
        const std::string text = fileText(where / "settings.plist");
        if (!durableText) durableText = text;
        EXPECT_EQ(text, *durableText);

        store().openAt(where.string(), durability);
        EXPECT_EQ(store().getInt("RestoreScore"), 1200);
        EXPECT_FALSE(store().getBool("GameOver"));
        EXPECT_TRUE(store().hasKey("GameOver"));
    }
}

TEST_F(UserStoreTest, FlushThatCannotWriteReturnsFalseAndKeepsTheValues)
{
    folder.write("blocker", "x");
    const char* storeFolders[] = {
        "blocker/astrorescue", // a file stands where a folder must go
        "blocker",             // the folder is a file
        "/proc/self",          // a folder nobody may create files in, not even the superuser
    };
    for (const char* storeFolder : storeFolders) {
        said.clear();
        store().openAt((folder / storeFolder).string());
        store().setBool("MusicEnabled", true);
        EXPECT_FALSE(store().flush()) << storeFolder;
        EXPECT_TRUE(store().getBool("MusicEnabled")) << storeFolder;
        EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::CannotSave) << storeFolder;
        EXPECT_EQ(said.size(), 1U) << storeFolder;
    }
    EXPECT_EQ(fileText(folder / "blocker"), "x");
}

TEST_F(UserStoreTest, BackgroundFlushesLeaveTheLatestValuesOnDisk)
{
    reopen();
    for (int i = 0; i <= 40; ++i) {
        store().setInt("RestoreScore", i);
        store().flushInBackground();
    }
    ASSERT_TRUE(store().waitForWrites());
    EXPECT_TRUE(litter().empty());
    EXPECT_EQ(PlistValue::readFile(settingsFile().string())["RestoreScore"].asInt(), 40);
}

TEST_F(UserStoreTest, ABackgroundFlushThatFailedIsWrittenByTheNextOne)
{
    // A file stands where the store's folder must go.
    folder.write("late", "x");
    const fs::path late = folder / "late";
    store().openAt(late.string());
    store().setInt("RestoreLives", 3);
    store().flushInBackground();
    EXPECT_FALSE(store().waitForWrites());
    fs::remove(late);
    // Nothing changed since, yet the values never reached the disk.
    store().flushInBackground();
    EXPECT_TRUE(store().waitForWrites());
    EXPECT_EQ(PlistValue::readFile((late / "settings.plist").string())["RestoreLives"].asInt(), 3);
}

TEST_F(UserStoreTest, OpeningAnotherFolderFinishesTheWritesToTheFirst)
{
    const fs::path first = folder / "first", second = folder / "second";
    store().openAt(first.string());
    store().setString("CurrentBGM", "title");
    store().flushInBackground();
    store().openAt(second.string());
    EXPECT_EQ(PlistValue::readFile((first / "settings.plist").string())["CurrentBGM"].asString(), "title");
    EXPECT_FALSE(store().hasKey("CurrentBGM"));
}

TEST_F(UserStoreTest, ReadOnlyFolderMakesFlushFail)
{
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    reopen();
    store().setInt("RestoreAreaA", 2);
    ASSERT_TRUE(store().flush());
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    store().setInt("RestoreAreaA", 3);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::CannotSave);
    fs::permissions(folder.path(), fs::perms::owner_all);
    reopen();
    EXPECT_EQ(store().getInt("RestoreAreaA"), 2);
}

TEST(UserStoreUnopened, LivesInMemoryOnly)
{
    UserStore& store = UserStore::instance();
    store.openAt("");
    // With no folder to write to, values are still stored and read, but flush reports failure.
    store.setInt("RestoreLives", 5);
    EXPECT_EQ(store.getInt("RestoreLives"), 5);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.filePath(), "");
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An empty optional means that the variable was not set at all, which differs from being
        // set to empty text, so it is removed again.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps after something else had changed
    // it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // The name itself is not copied, so it must outlive the object; the callers here pass
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserStoreDefaultDirectory, FollowsXdgDataHomeElseTheHomeFolder)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/pilot", "/data/xdg/some-game"},
        {nullptr, "/home/pilot", "/home/pilot/.local/share/some-game"},
        {"", "/home/pilot", "/home/pilot/.local/share/some-game"},
        {"relative/xdg", "/home/pilot", "/home/pilot/.local/share/some-game"},
    };
    for (const Case& c : cases) {
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(UserStore::defaultDirectory("some-game"), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

// The browser's store: the saved text in, the whole store out on flush.
class SavedTextStoreTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UserStore::instance().setReport([this](const std::string& line) { said.push_back(line); });
    }
    void TearDown() override
    {
        UserStore::instance().openAt("");
        UserStore::instance().setReport(nullptr);
    }
    void open(const std::string& text)
    {
        UserStore::instance().openWith(
            text,
            [this](const std::string& whole) {
                ++saves;
                if (!accept) return UserStore::Persisted::Refused;
                saved = whole;
                return later ? UserStore::Persisted::Started : UserStore::Persisted::Kept;
            },
            [this] { ++setAside; });
    }
    UserStore& store() { return UserStore::instance(); }
    std::string saved;
    int saves = 0;
    int setAside = 0;
    bool accept = true;
    bool later = false; // saves end later, as the browser's do
    std::vector<std::string> said;
};

TEST_F(SavedTextStoreTest, FlushHandsOverTheWholeStoreWhichReadsBack)
{
    open("");
    store().setInt("RestoreAreaA", 3);
    store().setString("CurrentBGM", "bgm_area3.mp4");
    EXPECT_TRUE(store().flush());
    store().setBool("GameOver", false);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(saves, 2);

    open(saved);
    EXPECT_EQ(store().getInt("RestoreAreaA"), 3);
    EXPECT_EQ(store().getString("CurrentBGM"), "bgm_area3.mp4");
    EXPECT_TRUE(store().hasKey("GameOver"));
    EXPECT_FALSE(store().getBool("GameOver"));
    // Nothing changed since it was read: nothing to save.
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(saves, 2);
}

// The owner keeps what is set aside (the browser the last three copies); it
// must be asked before the first flush replaces the text.
TEST_F(SavedTextStoreTest, UnreadableTextIsSetAsideStartsEmptyAndIsReplacedOnTheFirstFlush)
{
    for (const char* text : {"{\"RestoreAreaA\": ", "[1, 2]", "not a store", "\x01\x02"}) {
        saves = 0;
        setAside = 0;
        open(text);
        EXPECT_EQ(setAside, 1) << text;
        EXPECT_EQ(saves, 0) << text;
        EXPECT_FALSE(store().hasKey("RestoreAreaA")) << text;
        EXPECT_TRUE(store().flush()) << text;
        EXPECT_EQ(saves, 1) << text;
        EXPECT_TRUE(PlistValue::parse(saved).isDictionary()) << text;
    }
}

TEST_F(SavedTextStoreTest, NoSavedTextIsNothingToSetAside)
{
    open("");
    open(PlistValue::makeDictionary({{"Area1-1", PlistValue::makeInteger(1)}}).toJson());
    EXPECT_EQ(setAside, 0);
    EXPECT_EQ(store().getInt("Area1-1"), 1);
}

// The browser's saves end after flush() returns: a failure then (storage
// full) is said once, the next flush tries again even with nothing changed,
// and a save that is kept takes the problem away.
TEST_F(SavedTextStoreTest, ASaveThatFailsLaterIsSaidOnceAndTriedAgain)
{
    later = true;
    open("");
    store().setInt("Area1-1", 2);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::None);
    store().persistFinished("QuotaExceededError");
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::CannotSave);
    ASSERT_EQ(said.size(), 1U);
    EXPECT_NE(said[0].find("QuotaExceededError"), std::string::npos) << said[0];

    EXPECT_TRUE(store().flush());
    EXPECT_EQ(saves, 2) << "tried again with nothing changed";
    store().persistFinished("QuotaExceededError");
    EXPECT_EQ(said.size(), 1U) << "said once";
    EXPECT_TRUE(store().flush());
    store().persistFinished("");
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::None);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(saves, 3) << "nothing left to save";
}

// Another page holds the store: this one reads it and never saves, nor sets
// aside what it cannot read.
TEST_F(SavedTextStoreTest, APageThatDoesNotHoldTheStoreNeverSaves)
{
    open(PlistValue::makeDictionary({{"Area1-1", PlistValue::makeInteger(2)}}).toJson());
    store().refuseSaves(UserStore::SaveProblem::AnotherCopy, "another page of the game holds the store");
    EXPECT_EQ(store().getInt("Area1-1"), 2);
    store().setInt("Area1-1", 0);
    EXPECT_FALSE(store().flush());
    store().flushInBackground();
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::AnotherCopy);
    EXPECT_EQ(said, std::vector<std::string>{"another page of the game holds the store"});
}

TEST_F(SavedTextStoreTest, ARefusedSaveReportsFailureAndIsTriedAgain)
{
    open("");
    store().setInt("Area1-1", 2);
    accept = false;
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::CannotSave);
    accept = true;
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(store().saveProblem(), UserStore::SaveProblem::None);
    open(saved);
    EXPECT_EQ(store().getInt("Area1-1"), 2);
}

} // namespace

// While a replay is watched the store is set aside: play writes to an empty
// scratch store that keeps nothing, and restore() brings back the player's
// values and file exactly as they were (unsaved ones reach the file first).
TEST_F(UserStoreTest, ASetAsideStoreKeepsNothingOfTheScratchAndComesBackWhole)
{
    reopen();
    store().setInt("Area1-1", 3);
    ASSERT_TRUE(store().flush());
    store().setBool("GameOver", true); // not yet saved
    store().setAside();
    EXPECT_TRUE(store().isSetAside());
    EXPECT_FALSE(store().hasKey("Area1-1")) << "the scratch store starts empty";
    const std::string saved = fileText(settingsFile());
    EXPECT_NE(saved.find("GameOver"), std::string::npos) << "unsaved values were saved before setting aside";

    store().setInt("Area1-1", 1);
    store().setInt("RestoreAreaA", 5);
    EXPECT_TRUE(store().flush());
    store().flushInBackground();
    EXPECT_EQ(fileText(settingsFile()), saved) << "the scratch store writes nothing";

    store().restore();
    EXPECT_FALSE(store().isSetAside());
    EXPECT_EQ(store().getInt("Area1-1"), 3);
    EXPECT_FALSE(store().hasKey("RestoreAreaA"));
    EXPECT_TRUE(store().getBool("GameOver"));
    store().setInt("Area2-1", 2);
    ASSERT_TRUE(store().flush());
    reopen();
    EXPECT_EQ(store().getInt("Area2-1"), 2) << "the player's file is written again after restore";
}

// A browser store (saved by its owner) comes back with its owner.
TEST_F(UserStoreTest, ASetAsideBrowserStoreComesBackWithItsOwner)
{
    std::string page;
    store().openWith("", [&page](const std::string& text) {
        page = text;
        return eng::UserStore::Persisted::Kept;
    });
    store().setInt("Area1-1", 2);
    store().setAside();
    store().setInt("Area1-1", 0);
    store().flush();
    store().restore();
    EXPECT_EQ(store().getInt("Area1-1"), 2);
    const std::string before = page;
    store().setInt("Area1-2", 1);
    ASSERT_TRUE(store().flush());
    EXPECT_NE(page, before);
    EXPECT_NE(page.find("Area1-2"), std::string::npos);
    reopen();
}
