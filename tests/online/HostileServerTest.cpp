// Servers that answer garbage, too much, too slowly or not at all: the game
// steps on without waiting, nothing in it changes, the run stays queued
// with one line saying why, and the client's thread ends when the program
// does even with a request hanging.
#include "OnlineFixture.h"
#include "support/FakeHttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

namespace {

// Holds an answer back for up to `seconds`, or until the server stops.
void hold(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class HostileServerTest : public OnlineFixture {};

TEST_F(HostileServerTest, TheGamePlaysOnAndTheRunStaysQueued)
{
    const std::string oneMiB(1u << 20, 'x');
    struct Case {
        const char* name;
        FakeHttpServer::Answer answer;
    };
    const Case cases[] = {
        {"garbage", [](const auto&, auto& r) { r.set_content("<html>not json", "text/html"); }},
        {"JSON of the wrong shape",
         [](const auto&, auto& r) { r.set_content(R"({"ticket": 7, "id": "x", "status": []})", "application/json"); }},
        {"an endless body",
         [](const auto&, auto& r) {
             r.set_content_provider("application/json", [](std::size_t, httplib::DataSink& sink) {
                 static const std::string chunk(64u << 10, '[');
                 return sink.write(chunk.data(), chunk.size());
             });
         }},
        {"a huge body",
         [&](const auto&, auto& r) { r.set_content(oneMiB + oneMiB + oneMiB + oneMiB + oneMiB, "text/plain"); }},
        {"no answer in time",
         [](const auto&, auto& r) {
             hold(3);
             r.set_content("{}", "application/json");
         }},
        {"server errors",
         [](const auto&, auto& r) {
             r.status = 500;
             r.set_content("{\"reason\": \"down\"}", "application/json");
         }},
        {"busy",
         [](const auto&, auto& r) {
             r.status = 503;
             r.set_header("Retry-After", "999999");
         }},
    };
    Replay run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(storeDir() / RunQueue::kFolderName);
        FakeHttpServer fake(c.answer);
        OnlineService& client = startClient(fake.url());
        if (run.segments.empty()) {
            ASSERT_TRUE(playLevel(1, 1));
            run = played();
        } else {
            client.runFinished(client.runStarting(), run);
        }
        client.requestBoard("game", false);
        // A second of play while the client struggles: every step is a
        // step, none waits for the network.
        const long long score = GameManager::sharedGameManager()->getCurrentScore();
        const auto started = std::chrono::steady_clock::now();
        runSteps(60);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << "a step waited";
        EXPECT_EQ(GameManager::sharedGameManager()->getCurrentScore() >= score, true);

        ASSERT_TRUE(eventually([&] { return !client.status().lastError.empty(); }, 20));
        const OnlineStatus status = client.status();
        EXPECT_EQ(status.queued, 1u);
        EXPECT_TRUE(status.verdicts.empty()) << status.verdicts.front().reason;
        EXPECT_EQ(status.lastError.find('\n'), std::string::npos);
        ASSERT_TRUE(eventually([&] { return client.board("game", false).state != BoardView::State::Loading; }, 20));
        EXPECT_EQ(client.board("game", false).state, BoardView::State::Failed);
        // The program closes while a request may hang: it ends at once.
        const auto closing = std::chrono::steady_clock::now();
        stopClient();
        EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(2));
    }
}

} // namespace
