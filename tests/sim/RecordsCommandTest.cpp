// "astrorescue-sim records": the tables of a data folder as text or JSON,
// a damaged file set aside like the game does, and refused arguments.
#include "RecordsCommand.h"

#include "records/RecordsFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the records command inside the test process on a folder of its own, and checks its exit
// status and what it prints. SetUp gives each test an empty folder and TearDown deletes it; a test
// fills it, through RecordsFile or by hand, before it calls run(). That helper puts the command's
// name in front of the arguments and hands back the captured standard output.
class RecordsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart; the removal clears what
        // an earlier process with the same id may have left.
        folder = fs::temp_directory_path() / ("astro-sim-records-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    int run(std::vector<std::string> args, std::string& out)
    {
        args.insert(args.begin(), "records");
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = runRecordsCommand(args);
        // Fetching the text also ends the capture. Both streams must be fetched before the next
        // run(), as GoogleTest allows one capture per stream at a time.
        out = ::testing::internal::GetCapturedStdout();
        (void)::testing::internal::GetCapturedStderr();
        return status;
    }

    fs::path folder;
};

TEST_F(RecordsCommandTest, PrintsTheTablesAndAchievementsOfAFolder)
{
    Records records;
    records.setPlayerName("NOVA");
    // The lower score is entered first, so finding ACE at index 0 below shows that the table is
    // ordered by score, not by entry.
    records.enterGame({"NOVA", 900, 3, 2, 14, "2027-01-02", false, {}});
    records.enterGame({"ACE", 1500, 8, 4, 90, "2027-01-01", true, "game-1.replay"});
    records.enterLevel(3, 2, {2500, 2, 3690, {}}, "2027-01-02");
    records.unlock("grp.AREA2_CLEARED", "2027-01-02");
    ASSERT_TRUE(RecordsFile(folder.string()).save(records));

    std::string out;
    ASSERT_EQ(run({"--store", folder.string(), "--json"}, out), 0);
    const nlohmann::json json = nlohmann::json::parse(out);
    EXPECT_EQ(json["player"], "NOVA");
    // Stops the test on a wrong size, because indexing a const JSON array past its end is
    // undefined.
    ASSERT_EQ(json["games"].size(), 2u);
    EXPECT_EQ(json["games"][0]["name"], "ACE");
    EXPECT_EQ(json["games"][0]["ending"], true);
    EXPECT_EQ(json["games"][0]["replay"], "game-1.replay");
    EXPECT_EQ(json["games"][1]["level"], "3-2");
    ASSERT_EQ(json["levels"].size(), 1u);
    EXPECT_EQ(json["levels"][0]["level"], "3-2");
    EXPECT_EQ(json["levels"][0]["frames"], 3690);
    // Locked achievements are listed too: 11 entries, of which just the one unlocked above counts.
    ASSERT_EQ(json["achievements"].size(), 11u);
    int unlocked = 0;
    for (const auto& a : json["achievements"])
        unlocked += a["unlocked"].get<bool>() ? 1 : 0;
    EXPECT_EQ(unlocked, 1);

    ASSERT_EQ(run({"--store", folder.string()}, out), 0);
    EXPECT_NE(out.find(" 1. ACE"), std::string::npos) << out;
    // 3690 frames at 60 a second are 61.5 seconds, shown as 1:01.50.
    EXPECT_NE(out.find("3-2        2500  2  1:01.50"), std::string::npos) << out;
    EXPECT_NE(out.find("grp.AREA2_CLEARED    2027-01-02"), std::string::npos) << out;
}

TEST_F(RecordsCommandTest, ADamagedFileIsSetAsideAndNothingIsShown)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // command reads it.
    std::ofstream(folder / "records.plist") << "{ not json";
    std::string out;
    // A damaged file is no error to the caller: status 0 and empty tables.
    ASSERT_EQ(run({"--store", folder.string(), "--json"}, out), 0);
    EXPECT_TRUE(nlohmann::json::parse(out)["games"].empty());
    EXPECT_TRUE(fs::exists(folder / "records.plist.corrupt"));
}

TEST_F(RecordsCommandTest, RefusesWhatItCannotRead)
{
    std::string out;
    // Status 1 is for a folder that does not exist, 2 for arguments that are wrong in themselves:
    // a missing value or an unknown option.
    EXPECT_EQ(run({"--store", (folder / "missing").string()}, out), 1);
    EXPECT_EQ(run({"--store"}, out), 2);
    EXPECT_EQ(run({"--jsn"}, out), 2);
}

} // namespace
