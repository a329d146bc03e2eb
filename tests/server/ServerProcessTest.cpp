// The server as players and cheats meet it: the real program on 127.0.0.1,
// real databases, real replays recorded by the simulator and verified by the
// game. Each way of faking a score is a case of its own.
#include "ServerProcess.h"
#include "Encoding.h"
#include "Signing.h"
#include "TestDatabase.h"

#include "replay/ReplayCodec.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace {

using json = nlohmann::json;

// A file that cannot be opened gives an empty vector, which is how the fixtures notice that a
// recording failed.
std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replays recorded once for every test here.
struct Recordings {
    // Temporary folder holding the replay files. It lasts until the program exits, because the
    // simulator's client test submits over.replay from it.
    std::string folder;
    std::vector<std::uint8_t> gameOver; // 1-1 with nobody at the controls: ends in a game over
    std::int64_t gameOverScore = -1;    // what `astrorescue-sim verify` says it scores
    std::vector<std::uint8_t> cutShort; // 20 s of 1-1, then the program closes

    // The first call runs the simulator and later calls return the same object. The second static
    // exists only so that record runs exactly once.
    static Recordings& get()
    {
        static Recordings recordings;
        static const bool recorded = (record(recordings), true);
        (void)recorded;
        return recordings;
    }
    ~Recordings()
    {
        // The error_code overload reports a failed removal here instead of throwing out of a
        // destructor.
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

  private:
    static void record(Recordings& r)
    {
        // mkdtemp writes the chosen name over the X characters, so it needs a modifiable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "astro-replays-XXXXXX").string();
        r.folder = ::mkdtemp(pattern.data());
        const std::string sim = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + ASTRO_SIM_BINARY;
        const std::string over = r.folder + "/over.replay";
        const std::string cut = r.folder + "/cut.replay";
        // The exit status is not looked at; a failed run shows up as an empty recording in SetUp.
        std::system((sim + " run --area 1 --level 1 --seconds 270 --record " + over + " >/dev/null").c_str());
        std::system((sim + " run --area 1 --level 1 --seconds 20 --autopilot --record " + cut + " >/dev/null").c_str());
        r.gameOver = readFile(over);
        r.cutShort = readFile(cut);
        if (FILE* verify = ::popen((sim + " verify " + over).c_str(), "r")) {
            std::string out;
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, verify) != nullptr)
                out += buffer;
            ::pclose(verify);
            // With exceptions turned off, text that is not JSON gives a discarded value, which is
            // no object. The score then stays -1 and SetUp stops the test.
            const json outcome = json::parse(out, nullptr, false);
            // value() returns the type of its default, so -1LL keeps the score in 64 bits where a
            // plain -1 would narrow it to int.
            if (outcome.is_object()) r.gameOverScore = outcome.value("score", -1LL);
        }
    }
};

// A replay read, changed and written again with a valid checksum: the kind
// of edit a cheat would make.
template <typename Edit> std::vector<std::uint8_t> edited(const std::vector<std::uint8_t>& bytes, Edit edit)
{
    // Bytes that cannot be decoded give an empty vector. The edit works on the decoded Replay, and
    // the bytes are encoded anew from it.
    Replay replay;
    std::string error;
    if (!replaycodec::read(bytes, replay, error)) return {};
    edit(replay);
    return replaycodec::write(replay);
}

// Each Player makes its own key pair, so two of them are two identities to the server.
struct Player {
    signing::KeyPair keys = signing::generate();
    [[nodiscard]] std::string key() const { return encoding::hex(keys.publicKey); }
};

// One running server on the test's database with an HTTP client for it. The database is held by
// reference and must outlive the Site, while a second Site on the same database acts as a
// restarted server.
class Site {
  public:
    Site(TestDatabase& db, std::vector<std::string> extra = {}) : db_(db)
    {
        auto args = db.serverArguments();
        args.insert(args.end(), extra.begin(), extra.end());
        server = std::make_unique<ServerProcess>(args);
        // The port is known only once the ServerProcess constructor has returned, so the client
        // has to be made second.
        client = std::make_unique<httplib::Client>(server->url());
        client->set_read_timeout(30);
    }

    // Status 0 with a null body means that no answer came at all. Each answer replaces
    // lastRetryAfter, which becomes empty when the header is absent; get() leaves it alone.
    std::pair<int, json> post(const std::string& path, const std::string& body)
    {
        const auto result = client->Post(path, body, "application/json");
        if (!result) return {0, json()};
        lastRetryAfter = result->get_header_value("Retry-After");
        return {result->status, json::parse(result->body, nullptr, false)};
    }
    std::pair<int, json> get(const std::string& path)
    {
        const auto result = client->Get(path);
        if (!result) return {0, json()};
        return {result->status, json::parse(result->body, nullptr, false)};
    }

    // An answer object without a ticket gives an empty string, which the rate limit test reads as
    // a refusal.
    std::string ticket(const Player& player)
    {
        return post("/api/tickets", json{{"key", player.key()}}.dump()).second.value("ticket", "");
    }
    // A ticket issued `ms` earlier than it was: the run had that long.
    std::string ticketFrom(const Player& player, std::int64_t ms)
    {
        // The ticket is the nonce itself, so it finds its own row. Changing issued_ms in the
        // database spares the test a real wait: with 600000 the ticket looks ten minutes old at
        // once.
        const std::string t = ticket(player);
        db_.open()->query("UPDATE tickets SET issued_ms = issued_ms - $1 WHERE nonce = $2", {ms, t});
        return t;
    }
    // Draws a new ticket per call and signs it together with the name. Only the HTTP status is
    // returned, which is enough to tell 200, 400 and 409 apart.
    int registerName(const Player& player, const std::string& name)
    {
        const std::string t = ticket(player);
        const auto signature = signing::sign(player.keys.secretKey, signing::nameMessage(t, name));
        return post("/api/players",
                    json{{"key", player.key()}, {"name", name}, {"ticket", t}, {"signature", encoding::hex(signature)}}
                        .dump())
            .first;
    }
    // The signature covers the ticket and the raw replay bytes, before base64. The key field
    // always names the player, so passing another signer makes a body whose signature does not
    // belong to its key.
    static json submission(const Player& player, const std::string& ticket, const std::vector<std::uint8_t>& replay,
                           const Player* signer = nullptr)
    {
        const auto signature = signing::sign((signer != nullptr ? *signer : player).keys.secretKey,
                                             signing::submissionMessage(ticket, replay));
        return {{"key", player.key()},
                {"ticket", ticket},
                {"replay", encoding::base64(replay)},
                {"signature", encoding::hex(signature)}};
    }
    // The verdict of submission `id`, waiting while it is queued.
    json verdict(std::int64_t id, std::chrono::seconds timeout = std::chrono::seconds(60))
    {
        // The steady clock keeps the timeout right even if the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        json answer;
        while (std::chrono::steady_clock::now() < deadline) {
            answer = get("/api/submissions/" + std::to_string(id)).second;
            // Any status but "queued" ends the wait, including a missing one. After the timeout
            // the last answer is returned still queued, so the caller's comparison fails and the
            // test does not hang.
            if (answer.value("status", "") != "queued") return answer;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return answer;
    }

    // Members are destroyed in reverse order, so the client goes before the server it talks to.
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<httplib::Client> client;
    std::string lastRetryAfter;

  private:
    TestDatabase& db_;
};

// In milliseconds, and longer than the 270 seconds the longest recording may run, so a ticket this
// old leaves room for either replay.
constexpr std::int64_t tenMinutes = 600'000;

// Each test runs once per backend, with a TestDatabase of its own as a member of the fixture.
class ServerProcessTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override
    {
        encoding::initialise();
        REQUIRE_DATABASE(db);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // recordings without checking them again.
        ASSERT_FALSE(Recordings::get().gameOver.empty()) << "the simulator recorded no replay";
        ASSERT_GT(Recordings::get().gameOverScore, 0);
    }
    TestDatabase db{GetParam()};
};

TEST_P(ServerProcessTest, ARunIsListedWithTheScoreItsReplayProducesNeverTheClaimedOne)
{
    Site site(db);
    Player ada;
    ASSERT_EQ(site.registerName(ada, "Ada"), 200);
    json body = Site::submission(ada, site.ticketFrom(ada, tenMinutes), Recordings::get().gameOver);
    // Added after signing: the signature covers only the ticket and the replay, so it still
    // matches and the request is not turned down for it.
    body["score"] = 999999999; // an edited score field
    body["stars"] = 96;
    // 202 only says that the run is queued; its score is known once verdict() sees the job
    // finished.
    const auto [status, queued] = site.post("/api/submissions", body.dump());
    ASSERT_EQ(status, 202) << queued.dump();
    const json verdict = site.verdict(queued["id"]);
    ASSERT_EQ(verdict.value("status", ""), "accepted") << verdict.dump();
    EXPECT_EQ(verdict["outcome"]["score"], Recordings::get().gameOverScore);
    EXPECT_EQ(verdict["outcome"]["board"], "game");

    const auto [boardStatus, board] = site.get("/api/boards/game");
    ASSERT_EQ(boardStatus, 200);
    ASSERT_EQ(board["entries"].size(), 1u);
    EXPECT_EQ(board["entries"][0]["name"], "Ada");
    EXPECT_EQ(board["entries"][0]["score"], Recordings::get().gameOverScore);
    EXPECT_EQ(site.get("/api/boards/game?period=week").second["entries"].size(), 1u);
    const auto [rankStatus, rank] = site.get("/api/boards/game/players/" + ada.key());
    ASSERT_EQ(rankStatus, 200);
    EXPECT_EQ(rank["rank"], 1);
    // Anyone can watch it: the replay comes back byte for byte.
    const auto replay = site.client->Get("/api/runs/" + std::to_string(queued["id"].get<int>()) + "/replay");
    ASSERT_TRUE(replay);
    EXPECT_EQ(std::vector<std::uint8_t>(replay->body.begin(), replay->body.end()), Recordings::get().gameOver);
}

// One way of faking a score: the request it sends, and how it must be told no.
struct Fake {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and no
    // two rows may share it.
    const char* name;
    // The body to post to /api/submissions; `site` has registered `cheat`.
    std::function<std::string(Site& site, const Player& cheat)> body;
    // 202 means that the fake gets into the queue and is refused by its verification; any other
    // status is the refusal itself.
    int status;         // the answer to the post
    // An empty reason limits the check to the status and the empty board.
    const char* reason; // the reason, at once or in the verdict
};

// The table is built on the first call. Its functions run only inside a test body, so naming and
// counting the cases needs no recordings.
const std::vector<Fake>& fakes()
{
    static const std::vector<Fake> table{
        {"InputsChangedAfterTheFact",
         [](Site& site, const Player& cheat) {
             // The ship thrusts through the first seconds that it sat still.
             const auto replay = edited(Recordings::get().gameOver, [](Replay& r) {
                 // The edited replay is encoded properly and signed with the cheat's own key, so
                 // the post takes it. Only playing it again shows that the run does not go as
                 // recorded.
                 ReplayInput down;
                 down.step = 30;
                 down.kind = ReplayInput::Kind::KeyDown;
                 down.key = "Up";
                 auto& inputs = r.segments.front().inputs;
                 inputs.insert(inputs.begin(), down);
             });
             return Site::submission(cheat, site.ticketFrom(cheat, tenMinutes), replay).dump();
         },
         202, "diverged"},
        {"AnotherVersion",
         [](Site& site, const Player& cheat) {
             // Refused at the post with 422, so no verdict has to be awaited.
             const auto replay = edited(Recordings::get().gameOver, [](Replay& r) { r.gameVersion = "0.0.1"; });
             return Site::submission(cheat, site.ticketFrom(cheat, tenMinutes), replay).dump();
         },
         422, "foreign version"},
        {"TooFastForItsTicket",
         [](Site& site, const Player& cheat) {
             // A ticket of a moment ago for four minutes of play.
             return Site::submission(cheat, site.ticket(cheat), Recordings::get().gameOver).dump();
         },
         202, "implausible time"},
        {"SignedByAnotherKey",
         [](Site& site, const Player& cheat) {
             // A fresh key pair signs while the body still carries the cheat's key.
             const Player other;
             return Site::submission(cheat, site.ticketFrom(cheat, tenMinutes), Recordings::get().gameOver, &other)
                 .dump();
         },
         403, "bad signature"},
        {"ADamagedReplay",
         [](Site& site, const Player& cheat) {
             // This copy is damaged directly and not through edited(), which would encode it again
             // correctly. Flipping one bit in the middle happens before signing, so the signature
             // matches the damaged bytes and the replay itself is what gets refused.
             auto replay = Recordings::get().gameOver;
             replay[replay.size() / 2] ^= 0x10;
             return Site::submission(cheat, site.ticketFrom(cheat, tenMinutes), replay).dump();
         },
         422, "unreadable replay"},
        {"ARunCutShort",
         [](Site& site, const Player& cheat) {
             // A genuine recording, unedited and correctly signed; it is refused because the run
             // in it never reached an end.
             return Site::submission(cheat, site.ticketFrom(cheat, tenMinutes), Recordings::get().cutShort).dump();
         },
         202, "unfinished run"},
        {"AStartWithAScore",
         [](Site& site, const Player& cheat) {
             const auto replay =
                 edited(Recordings::get().gameOver, [](Replay& r) { r.segments.front().start.score = 500000; });
             return Site::submission(cheat, site.ticketFrom(cheat, tenMinutes), replay).dump();
         },
         422, "implausible start"},
        {"AMalformedBody", [](Site&, const Player&) { return std::string("{\"key\": [1, 2, 3]"); }, 400,
         "malformed request"},
        {"AHugeBody",
         [](Site& site, const Player& cheat) {
             auto body = Site::submission(cheat, site.ticketFrom(cheat, tenMinutes), Recordings::get().gameOver);
             // 4 MiB of text, put in after signing. The answer is 413, and no reason is compared.
             body["replay"] = std::string(4 * 1024 * 1024, 'A');
             return body.dump();
         },
         413, ""},
    };
    return table;
}

// The parameter pairs a backend with an index into fakes(), so each fake is a separate test on
// each backend.
class FakedSubmissionTest : public ::testing::TestWithParam<std::tuple<Backend, std::size_t>> {
  protected:
    void SetUp() override
    {
        encoding::initialise();
        REQUIRE_DATABASE(db);
        ASSERT_FALSE(Recordings::get().gameOver.empty());
    }
    TestDatabase db{std::get<0>(GetParam())};
};

TEST_P(FakedSubmissionTest, IsRefusedWithItsReasonAndCounted)
{
    const Fake& fake = fakes()[std::get<1>(GetParam())];
    Site site(db);
    Player cheat;
    ASSERT_EQ(site.registerName(cheat, "Cheat"), 200);
    // The body is built before the post is sent, and most fakes fetch a ticket from the same site
    // while building it.
    const auto [status, answer] = site.post("/api/submissions", fake.body(site, cheat));
    ASSERT_EQ(status, fake.status) << answer.dump();
    // A queued fake gets its refusal from the verdict, the others from the answer to the post;
    // both carry the same status and reason fields.
    const json verdict = status == 202 ? site.verdict(answer["id"]) : answer;
    if (fake.reason[0] != '\0') {
        EXPECT_EQ(verdict.value("status", ""), "refused") << verdict.dump();
        EXPECT_EQ(verdict.value("reason", ""), fake.reason) << verdict.dump();
        // The count is exactly 1 because this test's database has seen no other refusal.
        EXPECT_EQ(site.get("/api/info").second["rejected"].value(fake.reason, 0), 1);
    }
    if (std::string(fake.reason) == "diverged") {
        // A diverged verdict also names a step of the run. The default of -1 makes a missing step
        // fail here.
        EXPECT_GT(verdict.value("step", -1), 0) << verdict.dump();
    }
    // Checked for each fake, including the one without a reason: no refused run may reach the
    // board.
    EXPECT_TRUE(site.get("/api/boards/game").second["entries"].empty());
}

// Nine fakes on two backends make 18 tests. The range follows the size of the table, so a new row
// is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Fakes, FakedSubmissionTest,
                         ::testing::Combine(::testing::Values(Backend::Sqlite, Backend::Postgres),
                                            ::testing::Range(std::size_t{0}, fakes().size())),
                         [](const auto& info) {
                             return std::string(fakes()[std::get<1>(info.param)].name) +
                                    backendName(std::get<0>(info.param));
                         });

TEST_P(ServerProcessTest, ASubmissionSentAgainIsRefused)
{
    Site site(db);
    Player ada;
    ASSERT_EQ(site.registerName(ada, "Ada"), 200);
    const std::string ticket = site.ticketFrom(ada, tenMinutes);
    // Kept as text so that the second post sends exactly the same bytes, with the same ticket and
    // signature.
    const std::string body = Site::submission(ada, ticket, Recordings::get().gameOver).dump();
    const auto [status, queued] = site.post("/api/submissions", body);
    ASSERT_EQ(status, 202);
    // Waiting for the verdict makes sure that the run is already accepted when it is sent again.
    ASSERT_EQ(site.verdict(queued["id"]).value("status", ""), "accepted");
    // The same request again, and the same replay under a new ticket.
    EXPECT_EQ(site.post("/api/submissions", body).second.value("reason", ""), "used ticket");
    // A new ticket gets past the "used ticket" refusal, so the replay itself has to be recognised.
    const auto again = site.post(
        "/api/submissions", Site::submission(ada, site.ticketFrom(ada, tenMinutes), Recordings::get().gameOver).dump());
    EXPECT_EQ(again.first, 409);
    EXPECT_EQ(again.second.value("reason", ""), "duplicate replay");
    EXPECT_EQ(site.get("/api/boards/game").second["entries"].size(), 1u);
}

TEST_P(ServerProcessTest, NamesAreCheckedAndSigned)
{
    Site site(db);
    Player ada, bob;
    EXPECT_EQ(site.registerName(ada, "A"), 400);
    EXPECT_EQ(site.registerName(ada, "Ada<script>"), 400);
    EXPECT_EQ(site.registerName(ada, "Ada"), 200);
    // Names clash regardless of case: "ADA" and "Ada" both fold to "ada", so another player's key
    // gets 409.
    EXPECT_EQ(site.registerName(bob, "ADA"), 409);
    // A name request signed by someone else's key.
    const std::string t = site.ticket(bob);
    // The message is the right one for Bob's ticket and name; only the signing key is wrong.
    const auto forged = signing::sign(ada.keys.secretKey, signing::nameMessage(t, "Bob"));
    EXPECT_EQ(
        site.post("/api/players",
                  json{{"key", bob.key()}, {"name", "Bob"}, {"ticket", t}, {"signature", encoding::hex(forged)}}.dump())
            .first,
        403);
    // A player with no name cannot submit.
    const auto unnamed = site.post(
        "/api/submissions", Site::submission(bob, site.ticketFrom(bob, tenMinutes), Recordings::get().gameOver).dump());
    EXPECT_EQ(unnamed.first, 403);
}

TEST_P(ServerProcessTest, BoardNamesAndPeriodsAreChecked)
{
    Site site(db);
    // The good cases answer 200 although this database holds no runs. In the board names, "12-34"
    // shows that two digits are allowed on each side, and "123-1" that three are not.
    const std::vector<std::pair<std::string, int>> cases{
        {"/api/boards/game", 200},
        {"/api/boards/8-4", 200},
        {"/api/boards/12-34?period=week", 200},
        {"/api/boards/game?period=week&week=2900", 200},
        {"/api/boards/0-1", 400},
        {"/api/boards/1-", 400},
        {"/api/boards/123-1", 400},
        {"/api/boards/games", 400},
        {"/api/boards/game?period=year", 400},
        {"/api/boards/game?period=week&week=-3", 400},
        {"/api/boards/game?period=week&week=99999999", 400},
    };
    for (const auto& [path, status] : cases)
        EXPECT_EQ(site.get(path).first, status) << path;
}

TEST_P(ServerProcessTest, ABusyQueueAnswers503WithRetryAfter)
{
    // Nothing verifies here: the first submission fills the queue of one.
    Site site(db, {"--no-verify", "--queue", "1"});
    Player ada;
    ASSERT_EQ(site.registerName(ada, "Ada"), 200);
    const auto first = site.post(
        "/api/submissions", Site::submission(ada, site.ticketFrom(ada, tenMinutes), Recordings::get().gameOver).dump());
    ASSERT_EQ(first.first, 202);
    // Uses the other recording, so that a refusal as a duplicate cannot take the place of the full
    // queue's 503.
    const auto second = site.post(
        "/api/submissions", Site::submission(ada, site.ticketFrom(ada, tenMinutes), Recordings::get().cutShort).dump());
    EXPECT_EQ(second.first, 503);
    EXPECT_FALSE(site.lastRetryAfter.empty());
}

TEST_P(ServerProcessTest, RequestsAreLimitedPerAddress)
{
    // A burst of 3 covers the three tickets below. At 0.01 per second a new request is allowed
    // only after 1 / 0.01 = 100 seconds, so the fourth comes too early even on a slow machine.
    Site site(db, {"--rate", "0.01", "--burst", "3"});
    Player ada;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(site.ticket(ada).empty()) << i;
    // Posted directly because ticket() would hide the status. This also leaves the refusal's
    // header in lastRetryAfter.
    const auto refused = site.post("/api/tickets", json{{"key", ada.key()}}.dump());
    EXPECT_EQ(refused.first, 429);
    // One request per 100 s: the wait said is about that long.
    EXPECT_GT(std::atoi(site.lastRetryAfter.c_str()), 50);
    // Reading the boards is not limited.
    EXPECT_EQ(site.get("/api/boards/game").first, 200);
}

TEST_P(ServerProcessTest, AServerKilledMidVerificationVerifiesTheRunAfterItsRestart)
{
    // The player and the id live outside the block, since both servers are asked about the same
    // run.
    Player ada;
    std::int64_t id = 0;
    {
        Site site(db);
        ASSERT_EQ(site.registerName(ada, "Ada"), 200);
        const auto queued =
            site.post("/api/submissions",
                      Site::submission(ada, site.ticketFrom(ada, tenMinutes), Recordings::get().gameOver).dump());
        ASSERT_EQ(queued.first, 202);
        id = queued.second["id"];
        // The kill must wait for this line; sent earlier, it could hit a server that had not begun
        // the job.
        ASSERT_FALSE(site.server->waitFor("verifying job " + std::to_string(id)).empty());
        site.server->stop(SIGKILL);
    }
    // Killed before its verdict was written, the job is still queued.
    const bool stillQueued = !db.open()->query("SELECT 1 FROM jobs WHERE id = $1", {id}).empty();
    // The same database is all that the new server shares with the killed one, so the job can only
    // come from there.
    Site restarted(db);
    EXPECT_EQ(restarted.verdict(id).value("status", ""), "accepted");
    EXPECT_EQ(restarted.get("/api/boards/game").second["entries"].size(), 1u);
    // The skip comes last so that the checks above still count when the verification finished
    // before the kill.
    if (!stillQueued) GTEST_SKIP() << "the verdict was written before the kill: this run did not test the restart";
}

TEST_P(ServerProcessTest, TheSimulatorsClientSubmitsAndReadsTheBoard)
{
    Site site(db);
    // Both client commands get the same store folder, which ties the submission to the ticket
    // drawn before it.
    const std::string store = db.folder() + "/client";
    const std::string sim = std::string("SDL_VIDEODRIVER=dummy ") + ASTRO_SIM_BINARY;
    const std::string over = Recordings::get().folder + "/over.replay";
    // As a script would: a ticket before the run, then the submission.
    ASSERT_EQ(
        std::system((sim + " ticket --server " + site.server->url() + " --store " + store + " >/dev/null").c_str()), 0);
    // No WHERE is needed: the ticket just drawn is the only one in this new database.
    db.open()->query("UPDATE tickets SET issued_ms = issued_ms - $1", {tenMinutes});
    FILE* submit = ::popen(
        (sim + " submit --server " + site.server->url() + " --name Scripted --store " + store + " " + over).c_str(),
        "r");
    ASSERT_NE(submit, nullptr);
    std::string out;
    char buffer[4096];
    // The output is read to its end before pclose; waiting first could block both sides once the
    // pipe is full.
    while (std::fgets(buffer, sizeof buffer, submit) != nullptr)
        out += buffer;
    // pclose returns a wait status, from which WEXITSTATUS takes the exit code. The client must
    // end with 0 for an accepted run.
    EXPECT_EQ(WEXITSTATUS(::pclose(submit)), 0) << out;
    const json verdict = json::parse(out, nullptr, false);
    EXPECT_EQ(verdict.value("status", ""), "accepted") << out;
    EXPECT_EQ(verdict["outcome"].value("score", -1LL), Recordings::get().gameOverScore);

    FILE* board = ::popen((sim + " board --json --server " + site.server->url()).c_str(), "r");
    ASSERT_NE(board, nullptr);
    out.clear();
    while (std::fgets(buffer, sizeof buffer, board) != nullptr)
        out += buffer;
    ::pclose(board);
    const json listed = json::parse(out, nullptr, false);
    ASSERT_TRUE(listed.is_object()) << out;
    ASSERT_EQ(listed["entries"].size(), 1u);
    EXPECT_EQ(listed["entries"][0]["name"], "Scripted");
}

INSTANTIATE_TEST_SUITE_P(Databases, ServerProcessTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

// Runs on Postgres alone, with the web server and the workers as separate processes sharing one
// database.
class WorkerProcessTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        encoding::initialise();
        REQUIRE_DATABASE(db);
    }
    TestDatabase db{Backend::Postgres};
};

TEST_F(WorkerProcessTest, AWorkerKilledMidVerificationLeavesTheJobToAnother)
{
    // The web side verifies nothing; worker processes do.
    Site site(db, {"--no-verify"});
    Player ada;
    ASSERT_EQ(site.registerName(ada, "Ada"), 200);
    auto workerArgs = db.serverArguments();
    workerArgs.push_back("--worker");
    // With false no port is passed and the constructor returns without waiting for one, so the
    // next line has to wait for the worker to be ready.
    auto doomed = std::make_unique<ServerProcess>(workerArgs, false);
    ASSERT_FALSE(doomed->waitFor("worker verifying").empty());
    const auto queued = site.post(
        "/api/submissions", Site::submission(ada, site.ticketFrom(ada, tenMinutes), Recordings::get().gameOver).dump());
    ASSERT_EQ(queued.first, 202);
    const std::int64_t id = queued.second["id"];
    // The first worker is the only one running, so this line proves that it holds the job when it
    // is killed.
    ASSERT_FALSE(doomed->waitFor("verifying job " + std::to_string(id)).empty());
    doomed->stop(SIGKILL);
    // Started only after the kill, with the same arguments. It must take over a job that another
    // worker had begun, within the 60 seconds verdict() waits.
    ServerProcess next(workerArgs, false);
    EXPECT_EQ(site.verdict(id).value("status", ""), "accepted");
}

} // namespace
