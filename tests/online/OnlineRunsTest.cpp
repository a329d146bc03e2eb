// Runs on the boards end to end: the autopilot plays a level in the real
// scenes, the client sends it after the tally, and the real server (embedded
// database, 127.0.0.1) verifies it, lists it and hands its replay back; a
// tampered run comes back refused with its reason; a run made while the
// server is down waits in the queue, survives the program closing, and goes
// once the server is back.
#include "OnlineFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

// A port nothing listens on (taken from the system, then let go).
int closedPort()
{
    httplib::Server probe;
    return probe.bind_to_any_port("127.0.0.1");
}

class OnlineRunsTest : public OnlineFixture {};

TEST_F(OnlineRunsTest, ALevelPlayedGoesOnTheBoardWithTheScoreTheServerVerified)
{
    LocalServer server;
    ASSERT_GT(server.port(), 0);
    startClient(server.url());
    ASSERT_TRUE(playLevel(1, 1)) << "the autopilot clears 1-1";
    ASSERT_EQ(played().segments.front().stars > 0, true);
    const long long points = played().end.score - played().segments.front().start.score;

    const std::optional<OnlineVerdict> verdict = this->verdict();
    ASSERT_TRUE(verdict) << service().status().lastError;
    EXPECT_TRUE(verdict->accepted) << verdict->reason;
    EXPECT_EQ(verdict->board, "1-1");
    EXPECT_EQ(verdict->score, points) << "the level's own points, as the server played them";
    EXPECT_EQ(service().status().queued, 0u);

    service().requestBoard("1-1", false);
    BoardView board;
    ASSERT_TRUE(eventually([&] {
        board = service().board("1-1", false);
        return board.state != BoardView::State::Loading;
    }));
    ASSERT_EQ(board.state, BoardView::State::Ready) << board.error;
    ASSERT_EQ(board.top.size(), 1u);
    EXPECT_TRUE(board.top[0].mine);
    EXPECT_EQ(board.top[0].name, "PILOT");
    EXPECT_EQ(board.top[0].score, points);
    EXPECT_EQ(board.ownRank, 1);

    service().requestReplay(board.top[0].run);
    DownloadView download;
    ASSERT_TRUE(eventually([&] {
        download = service().download(board.top[0].run);
        return download.state != DownloadView::State::Loading;
    }));
    ASSERT_EQ(download.state, DownloadView::State::Ready) << download.error;
    Replay back;
    std::string error;
    ASSERT_TRUE(replaycodec::read(download.bytes, back, error)) << error;
    EXPECT_EQ(back, played()) << "the board's replay is the run played";
}

TEST_F(OnlineRunsTest, ATamperedRunIsRefusedAndItsReasonKept)
{
    LocalServer server;
    startClient(server.url());
    ASSERT_TRUE(playLevel(1, 1));
    ASSERT_TRUE(verdict());
    Replay tampered = played();
    // The first input a second later: the run no longer plays as recorded.
    ASSERT_FALSE(tampered.segments[0].inputs.empty());
    for (ReplayInput& input : tampered.segments[0].inputs)
        input.step += 60;
    service().runFinished(service().runStarting(), tampered);
    ASSERT_TRUE(eventually([&] { return service().status().verdicts.size() == 2; }));
    const OnlineVerdict refused = service().status().verdicts.front();
    EXPECT_FALSE(refused.accepted);
    EXPECT_TRUE(refused.reason.starts_with("diverged")) << refused.reason;

    // The reason outlives the program.
    stopClient();
    OnlineService again(storeDir().string(), quickOptions());
    ASSERT_FALSE(again.status().verdicts.empty());
    EXPECT_EQ(again.status().verdicts.front().reason, refused.reason);
}

TEST_F(OnlineRunsTest, ARunMadeOfflineWaitsInTheQueueAndGoesWhenTheServerIsBack)
{
    const int port = closedPort();
    ASSERT_GT(port, 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    startClient(url);
    ASSERT_TRUE(playLevel(1, 1));
    ASSERT_TRUE(eventually([&] { return !service().status().lastError.empty(); }));
    EXPECT_EQ(service().status().queued, 1u);
    EXPECT_TRUE(service().status().verdicts.empty());

    // The program closes with the run unsent; the next one finds it.
    stopClient();
    LocalServer server(false, port);
    ASSERT_EQ(server.port(), port);
    startClient(url);
    EXPECT_EQ(service().status().queued, 1u);
    service().retryNow();
    const std::optional<OnlineVerdict> verdict = this->verdict();
    ASSERT_TRUE(verdict) << service().status().lastError;
    EXPECT_TRUE(verdict->accepted) << verdict->reason;
    EXPECT_EQ(service().status().queued, 0u);
    EXPECT_TRUE(service().status().lastError.empty());
}

TEST_F(OnlineRunsTest, ARunQueuedWithoutItsTicketWaitsItsOwnLengthBeforeItGoes)
{
    // The server's real time rule, and the client's.
    LocalServer server(true);
    OnlineService::Options honest = quickOptions();
    honest.gameTimeScale = 1;
    startClient(server.url(), honest);
    ASSERT_TRUE(playLevel(1, 1));
    ASSERT_GT(played().totalSteps(), 600u) << "a level of more than ten seconds";
    // Played far faster than real time: the ticket taken at its start is
    // too young, so the run waits instead of being refused.
    ASSERT_TRUE(eventually([&] { return service().status().waiting; }, 20));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const OnlineStatus status = service().status();
    EXPECT_TRUE(status.verdicts.empty()) << status.verdicts.front().reason;
    EXPECT_EQ(status.queued, 1u);
}

TEST_F(OnlineRunsTest, NothingLeavesUntilThePlayerSaysYes)
{
    LocalServer server;
    struct Case {
        const char* name;
        OnlineBoards::Answer answer;
        bool sent;
        OnlineSettings::Consent after;
        bool askedAgain;
    };
    const Case cases[] = {
        {"yes: the run waiting for the answer goes", OnlineBoards::Answer::Yes, true, OnlineSettings::Consent::Yes,
         false},
        {"not now: dropped, asked again next time", OnlineBoards::Answer::NotNow, false,
         OnlineSettings::Consent::Unasked, true},
        {"never: dropped, never asked again", OnlineBoards::Answer::Never, false, OnlineSettings::Consent::Never,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stopClient();
        std::filesystem::remove(storeDir() / OnlineSettings::kFileName);
        std::filesystem::remove(storeDir() / OnlineService::kStatusFile);
        std::filesystem::remove_all(storeDir() / RunQueue::kFolderName);
        OnlineService& client = startClient(server.url(), quickOptions(), OnlineSettings::Consent::Unasked);
        EXPECT_FALSE(client.questionPending()) << "no question before a run would go";
        if (played().segments.empty()) {
            ASSERT_TRUE(playLevel(1, 1));
        }
        client.runFinished(client.runStarting(), played());
        EXPECT_TRUE(client.questionPending());
        EXPECT_EQ(client.status().queued, 0u) << "nothing kept before the answer";
        client.answerQuestion(c.answer);
        EXPECT_FALSE(client.questionPending());
        EXPECT_EQ(OnlineSettings::load(storeDir().string()).consent, c.after);
        if (c.sent) {
            const std::optional<OnlineVerdict> verdict = this->verdict();
            ASSERT_TRUE(verdict);
            EXPECT_TRUE(verdict->accepted || verdict->reason.starts_with("duplicate")) << verdict->reason;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_TRUE(client.status().verdicts.empty());
            EXPECT_EQ(client.status().queued, 0u);
        }
        client.runFinished(client.runStarting(), played());
        EXPECT_EQ(client.questionPending(), c.askedAgain);
    }
}

} // namespace
