// The queue of runs on disk: kept across a restart in the order they came,
// bounded with the oldest dropped and counted, and a damaged file set aside
// without stopping the runs behind it. The settings file read back, with a
// damaged one read as the defaults.
#include "OnlineFixture.h"

#include "records/OnlineSettings.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The byte leads the replay, so two runs of the same board can still be told apart by their replay
// alone. No id is set here; the caller's run has to go through add before its id can name a file.
QueuedRun runOf(const std::string& board, std::uint8_t byte)
{
    QueuedRun run;
    run.board = board;
    run.gameMs = 1000;
    run.replay = {byte, 1, 2, 3};
    return run;
}

// The directory is walked in no particular order, so the result is good for counting and not for
// comparing by position.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(RunQueueTest, KeepsRunsInOrderAcrossARestartAndDropsTheOldestPastItsBound)
{
    TempFolder folder;
    {
        // The inner scope destroys this queue before the next one opens the folder, so whatever
        // the second queue knows must have come from disk.
        RunQueue queue(folder.path());
        QueuedRun first = runOf("1-1", 1);
        EXPECT_EQ(queue.add(first), 0u);
        // The ticket is set after the run was added, so finding it again below proves that update
        // rewrote the stored run.
        first.ticket = "abc";
        first.ticketAtMs = 42;
        ASSERT_TRUE(queue.update(first));
        // Starts at 1 because the first run already holds a place. The bytes run from 2 upwards,
        // so the second oldest run is the one whose replay begins with 2.
        for (std::size_t i = 1; i < RunQueue::kMaxRuns; ++i) {
            QueuedRun run = runOf("game", std::uint8_t(i + 1));
            EXPECT_EQ(queue.add(run), 0u);
        }
    }
    RunQueue reopened(folder.path());
    ASSERT_EQ(reopened.size(), RunQueue::kMaxRuns);
    const std::optional<QueuedRun> oldest = reopened.oldest();
    ASSERT_TRUE(oldest);
    EXPECT_EQ(oldest->board, "1-1");
    EXPECT_EQ(oldest->ticket, "abc");
    EXPECT_EQ(oldest->ticketAtMs, 42);
    EXPECT_EQ(oldest->replay, runOf("1-1", 1).replay);

    // The queue is exactly full here. Adding one run drops "1-1", add reports 1 dropped, and the
    // run with byte 2 becomes the oldest.
    QueuedRun overflow = runOf("8-4", 99);
    EXPECT_EQ(reopened.add(overflow), 1u) << "one over the bound: the oldest goes";
    EXPECT_EQ(reopened.size(), RunQueue::kMaxRuns);
    EXPECT_EQ(reopened.oldest()->replay, runOf("game", 2).replay);
    reopened.remove(*reopened.oldest());
    EXPECT_EQ(reopened.size(), RunQueue::kMaxRuns - 1);
}

TEST(RunQueueTest, ADamagedRunIsSetAsideAndTheNextOneGoes)
{
    // The texts fail at different depths: no content, cut off JSON, an array instead of an object,
    // a replay that is not base64, and a board of the wrong type. In the last one "AQID" decodes
    // properly to 1, 2, 3, so the board alone is at fault.
    const char* damaged[] = {"", "{", "[]", R"({"board": "1-1", "gameMs": 5, "replay": "!!"})",
                             R"({"board": 7, "gameMs": 5, "replay": "AQID"})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        TempFolder folder;
        RunQueue queue(folder.path());
        QueuedRun broken = runOf("1-1", 1);
        QueuedRun good = runOf("1-2", 2);
        queue.add(broken);
        queue.add(good);
        // The stream is a temporary: it is closed at the end of this statement, so the text is on
        // disk before oldest reads the folder.
        std::ofstream(folder.path() + "/" + broken.id + ".run", std::ios::trunc) << text;
        const std::optional<QueuedRun> next = queue.oldest();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->board, "1-2");
        EXPECT_EQ(queue.size(), 1u);
        // One file is the good run and the other the damaged one, which size no longer counts.
        EXPECT_EQ(filesIn(folder.path()).size(), 2u) << "the damaged file is kept aside";
    }
}

TEST(OnlineSettingsTest, ReadsWhatWasSavedAndDefaultsForAnythingElse)
{
    TempFolder folder;
    EXPECT_EQ(OnlineSettings::load(folder.path()).consent, OnlineSettings::Consent::Unasked);
    // The saved values differ from the defaults, so a load that fell back to them would be noticed
    // below.
    ASSERT_TRUE((OnlineSettings{OnlineSettings::Consent::Yes, "http://127.0.0.1:8080"}).save(folder.path()));
    const OnlineSettings back = OnlineSettings::load(folder.path());
    EXPECT_EQ(back.consent, OnlineSettings::Consent::Yes);
    EXPECT_EQ(back.server, "http://127.0.0.1:8080");
    EXPECT_TRUE(back.publishing());

    // The last text is well formed and says yes, but its server is not an http address: consent
    // alone must not be enough to publish.
    const char* damaged[] = {"not json", R"({"consent": 1, "server": []})",
                             R"({"consent": "yes", "server": "file:///etc/passwd"})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        std::ofstream(folder.path() + "/" + OnlineSettings::kFileName, std::ios::trunc) << text;
        EXPECT_FALSE(OnlineSettings::load(folder.path()).publishing());
    }
}

TEST(OnlineSettingsTest, AServerIsAnHttpAddressWithAHost)
{
    struct Case {
        const char* url;
        bool valid;
    };
    // Scheme, host and characters are tried separately: a scheme without a host, another scheme, a
    // space, and a user name before the host are all turned down, as is an empty text.
    const Case cases[] = {
        {"http://127.0.0.1:8080", true},
        {"https://boards.example.org/", true},
        {"http://", false},
        {"ftp://host", false},
        {"http://a b", false},
        {"http://user@host", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnlineSettings::validServer(c.url), c.valid) << c.url;
}

} // namespace
