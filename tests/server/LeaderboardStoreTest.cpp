// The store and the verification queue on real SQLite and PostgreSQL, with a
// stand-in verifier whose "replays" are text saying what they score: the
// queue, the boards and the refusals are under test here, not the game.
#include "LeaderboardStore.h"
#include "Encoding.h"
#include "TestDatabase.h"
#include "VerificationWorkers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>
#include <vector>

namespace {

// "board score gameMs [stars levels ending]" plays through; "diverge N"
// diverges at step N.
class ScriptedVerifier : public RunVerifier {
  public:
    // A fixed text, as the tests do not depend on which version judged a run.
    [[nodiscard]] std::string version() const override { return "test"; }
    // Lets all bytes through, so a refusal in these tests comes from verify, from the workers or
    // from the store.
    [[nodiscard]] std::optional<RunRefusal> check(std::span<const std::uint8_t>) const override { return std::nullopt; }
    // Reads the bytes as words separated by spaces. "game 5000 60000 3 8 1" becomes board game,
    // score 5000, 60000 ms, 3 stars, 8 levels, ending reached. A word that is no number stops the
    // reading: in "game 900 1 Ada" the stars become 0 and the later fields keep their initial
    // values, so such a word serves only to make the replay's bytes different.
    [[nodiscard]] VerificationResult verify(std::span<const std::uint8_t> bytes) override
    {
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        std::string first;
        in >> first;
        VerificationResult result;
        if (first == "diverge") {
            std::int64_t step = 0;
            in >> step;
            // Reason, detail and step. The run stays unset, so a result carries either a refusal
            // or a run.
            result.refusal = {"diverged", "state differs", step};
            return result;
        }
        VerifiedRun run;
        run.board = first;
        int ending = 0;
        in >> run.score >> run.gameMilliseconds >> run.stars >> run.levelsCleared >> ending;
        run.reachedEnding = ending != 0;
        result.run = run;
        return result;
    }
};

// The characters become the bytes one for one, so a replay read back can be compared with its
// text.
std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Builds a 64 character key: 62 zeros and two digits, so 7 ends in 07 and 42 in 42. It holds for 0
// to 99; a third digit would make the key too long.
std::string keyOf(int n) { return std::string(62, '0') + (n < 10 ? "0" : "") + std::to_string(n); }

constexpr std::int64_t t0 = 1'800'000'000'000; // a Friday in 2027, ms

// Runs each test on both databases. The store takes submissions, the workers judge them, and
// runOne is called by hand on a connection of its own, so a test decides when a verdict falls.
class LeaderboardStoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override
    {
        encoding::initialise();
        // Skips the test when the backend is not available. The pointers below are then still
        // null, so a derived SetUp has to check for the skip before it uses them.
        REQUIRE_DATABASE(db);
        store = std::make_unique<LeaderboardStore>(db.pool());
        workers = std::make_unique<VerificationWorkers>(db.pool(), verifier);
        worker = db.open();
    }

    void addPlayer(int n, const std::string& name)
    {
        // Setting a name spends a ticket just as submitting a run does, so each call asks for a
        // new one.
        const std::string ticket = store->issueTicket(keyOf(n), t0);
        ASSERT_EQ(store->setName(keyOf(n), name, ticket, t0), LeaderboardStore::NameResult::Set);
    }

    // Submits a run received `wallMs` after its ticket and verifies it.
    LeaderboardStore::Submitted play(int player, const std::string& replay, std::int64_t at = t0,
                                     std::int64_t wallMs = 600'000)
    {
        // The gap between the ticket and the receipt is the real time the run may have taken. The
        // default of 600000 ms, ten minutes, leaves room for the game times most tests use.
        const std::string ticket = store->issueTicket(keyOf(player), at - wallMs);
        const auto submitted = store->submit(keyOf(player), ticket, bytes(replay), at, 100);
        // Works until runOne finds nothing more, so the verdict is stored before this returns and
        // the caller can read boards and status at once.
        while (workers->runOne(*worker)) {
        }
        return submitted;
    }

    // Members are destroyed in reverse order. The database and the verifier come first because the
    // store, the workers and the connection use them and have to go before them.
    TestDatabase db{GetParam()};
    ScriptedVerifier verifier;
    std::unique_ptr<LeaderboardStore> store;
    std::unique_ptr<VerificationWorkers> workers;
    std::unique_ptr<SqlConnection> worker;
};

TEST_P(LeaderboardStoreTest, TicketsAreSpentOnceAndOnlyByTheirKey)
{
    addPlayer(1, "Ada");
    addPlayer(2, "Bob");
    const std::string ticket = store->issueTicket(keyOf(1), t0);
    using R = LeaderboardStore::SubmitResult;
    // A ticket shown with someone else's key is refused without being spent: its owner still gets
    // it accepted two lines down.
    EXPECT_EQ(store->submit(keyOf(2), ticket, bytes("game 1 1"), t0, 100).result, R::BadTicket);
    EXPECT_EQ(store->submit(keyOf(1), "00ff", bytes("game 1 1"), t0, 100).result, R::BadTicket);
    EXPECT_EQ(store->submit(keyOf(1), ticket, bytes("game 1 1"), t0, 100).result, R::Queued);
    // The replay differs from the accepted one, so the refusal is about the ticket and not about a
    // duplicate.
    EXPECT_EQ(store->submit(keyOf(1), ticket, bytes("game 2 1"), t0, 100).result, R::UsedTicket);
    const std::string old = store->issueTicket(keyOf(1), t0);
    // One millisecond past the lifetime, counted from the time of issue.
    EXPECT_EQ(store->submit(keyOf(1), old, bytes("game 3 1"), t0 + LeaderboardStore::ticketLifetimeMs + 1, 100).result,
              R::BadTicket);
}

TEST_P(LeaderboardStoreTest, SubmissionsNeedANameRoomInTheQueueAndANewReplay)
{
    using R = LeaderboardStore::SubmitResult;
    // Tickets are issued to unnamed keys too, since choosing a name needs one; it is the
    // submission that asks for a registered player.
    const std::string stranger = store->issueTicket(keyOf(9), t0);
    EXPECT_EQ(store->submit(keyOf(9), stranger, bytes("game 1 1"), t0, 100).result, R::UnknownPlayer);

    addPlayer(1, "Ada");
    // The last argument is the room in the queue, here 2. This run takes the first place, the
    // duplicate after it takes none, and "game 2 1" takes the second, so "game 3 1" finds the
    // queue full.
    EXPECT_EQ(store->submit(keyOf(1), store->issueTicket(keyOf(1), t0), bytes("game 1 1"), t0, 2).result, R::Queued);
    EXPECT_EQ(store->submit(keyOf(1), store->issueTicket(keyOf(1), t0), bytes("game 1 1"), t0, 2).result, R::Duplicate);
    EXPECT_EQ(store->submit(keyOf(1), store->issueTicket(keyOf(1), t0), bytes("game 2 1"), t0, 2).result, R::Queued);
    // Full: refused before the ticket is spent, so the same ticket works later.
    const std::string ticket = store->issueTicket(keyOf(1), t0);
    EXPECT_EQ(store->submit(keyOf(1), ticket, bytes("game 3 1"), t0, 2).result, R::Busy);
    // Empties the queue, which makes room for the ticket that was turned away.
    while (workers->runOne(*worker)) {
    }
    EXPECT_EQ(store->submit(keyOf(1), ticket, bytes("game 3 1"), t0, 2).result, R::Queued);
    // A verified run's replay stays taken once it has left the queue.
    EXPECT_EQ(store->submit(keyOf(1), store->issueTicket(keyOf(1), t0), bytes("game 1 1"), t0, 2).result, R::Duplicate);
}

TEST_P(LeaderboardStoreTest, NamesAreUniqueWhateverTheCaseAndCanBeChanged)
{
    addPlayer(1, "Ada");
    using N = LeaderboardStore::NameResult;
    // Differs from "Ada" in case only, which is enough to count as the same name.
    EXPECT_EQ(store->setName(keyOf(2), "ADA", store->issueTicket(keyOf(2), t0), t0), N::Taken);
    const std::string ticket = store->issueTicket(keyOf(1), t0);
    EXPECT_EQ(store->setName(keyOf(1), "Ada Two", ticket, t0), N::Set);
    // The ticket went with the change to "Ada Two", so the second change fails and the name stays.
    EXPECT_EQ(store->setName(keyOf(1), "Ada Three", ticket, t0), N::BadTicket);
    EXPECT_EQ(store->playerName(keyOf(1)), "Ada Two");
    // The old name is free again.
    EXPECT_EQ(store->setName(keyOf(2), "ada", store->issueTicket(keyOf(2), t0), t0), N::Set);
}

TEST_P(LeaderboardStoreTest, TheVerifiedOutcomeIsListedAndOnlyAPlayersBest)
{
    addPlayer(1, "Ada");
    addPlayer(2, "Bob");
    // Keeps the id, because the board entry must later point to this very run.
    const auto first = play(1, "game 5000 60000");
    play(1, "game 3000 60000"); // worse: Ada keeps 5000
    play(2, "game 7000 60000");
    // The status belongs to the submission and not to the board, so it still gives this run's own
    // score after later runs.
    const auto status = store->status(first.id);
    ASSERT_EQ(status.state, SubmissionStatus::State::Accepted);
    EXPECT_EQ(status.run.score, 5000);

    // Week 0 selects the all-time board; the last argument limits the length of the list.
    const auto top = store->top("game", 0, 100);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].name, "Bob");
    EXPECT_EQ(top[0].score, 7000);
    EXPECT_EQ(top[1].name, "Ada");
    EXPECT_EQ(top[1].score, 5000);
    EXPECT_EQ(top[1].runId, first.id);
    EXPECT_TRUE(store->top("1-1", 0, 100).empty());
    // The replay comes back byte for byte as it was submitted.
    EXPECT_EQ(store->replay(first.id), bytes("game 5000 60000"));
}

TEST_P(LeaderboardStoreTest, AnEntryListsTheOutcomeOfItsBestRunOnEveryRead)
{
    addPlayer(1, "Ada");
    addPlayer(2, "Bob");
    // The three runs differ in every listed column, so an entry that mixed values of two runs, or
    // kept one from an earlier best, would show.
    play(1, "game 3000 60000 1 2 0", t0);
    const auto best = play(1, "game 5000 90000 3 8 1", t0 + 1000);
    play(1, "game 4000 70000 2 5 0", t0 + 2000); // worse: the entry stays the run before
    play(2, "game 7000 80000 2 6 0", t0 + 3000);
    const auto top = store->top("game", 0, 100);
    ASSERT_EQ(top.size(), 2u);
    const auto standing = store->standing("game", 0, keyOf(1), 5);
    ASSERT_TRUE(standing);
    // The list and the standing are separate reads; both must give the same entry for Ada.
    for (const BoardEntry& e : {top[1], standing->own}) {
        EXPECT_EQ(e.name, "Ada");
        EXPECT_EQ(e.runId, best.id);
        EXPECT_EQ(e.score, 5000);
        EXPECT_EQ(e.gameMilliseconds, 90000);
        EXPECT_EQ(e.stars, 3);
        EXPECT_EQ(e.levels, 8);
        EXPECT_TRUE(e.reachedEnding);
        EXPECT_EQ(e.receivedMs, t0 + 1000);
    }
    // The neighbours include the player's own entry. Five on each side were asked for, but the
    // board holds only two, with Bob's 7000 first.
    ASSERT_EQ(standing->neighbours.size(), 2u);
    EXPECT_EQ(standing->neighbours[0].stars, 2);
    EXPECT_EQ(standing->neighbours[0].levels, 6);
    EXPECT_EQ(standing->neighbours[0].gameMilliseconds, 80000);
}

TEST_P(LeaderboardStoreTest, WeeklyBoardsStartAfresh)
{
    addPlayer(1, "Ada");
    addPlayer(2, "Bob");
    // Seven days in milliseconds, so the second run falls exactly one week number later.
    constexpr std::int64_t week = 7LL * 24 * 3600 * 1000;
    play(1, "game 9000 1000", t0);
    play(2, "game 100 1000", t0 + week);
    const std::int64_t thisWeek = LeaderboardStore::weekOf(t0 + week);
    ASSERT_EQ(thisWeek, LeaderboardStore::weekOf(t0) + 1);
    const auto weekly = store->top("game", thisWeek, 100);
    // Ada's 9000 is far higher but belongs to the week before, so Bob's 100 stands alone here
    // while the all-time board lists both.
    ASSERT_EQ(weekly.size(), 1u);
    EXPECT_EQ(weekly[0].name, "Bob");
    EXPECT_EQ(store->top("game", 0, 100).size(), 2u);
}

TEST_P(LeaderboardStoreTest, RankAndNeighboursCountTiesInTheOrderTheyCame)
{
    // Scores 900, 800, 700, 700 (Dan before Eve), 700, 600, 500 ...
    const std::vector<std::pair<std::string, int>> players{{"Ada", 900}, {"Bob", 800}, {"Cid", 700}, {"Dan", 700},
                                                           {"Eve", 700}, {"Fay", 600}, {"Gus", 500}, {"Hal", 400}};
    for (std::size_t i = 0; i < players.size(); ++i) {
        addPlayer(static_cast<int>(i) + 1, players[i].first);
        // The score decides the place, and the order of the loop decides between equal scores. The
        // name at the end only changes the bytes of the replay.
        play(static_cast<int>(i) + 1, "game " + std::to_string(players[i].second) + " 1 " + players[i].first);
    }
    const auto standing = store->standing("game", 0, keyOf(4), 2); // Dan
    ASSERT_TRUE(standing);
    // Equal scores do not share a rank: Cid, Dan and Eve, all at 700, take 3, 4 and 5.
    EXPECT_EQ(standing->own.rank, 4);
    std::vector<std::string> names;
    std::vector<std::int64_t> ranks;
    for (const auto& e : standing->neighbours) {
        names.push_back(e.name);
        ranks.push_back(e.rank);
    }
    // Two on each side of Dan, cut through the tie: Cid stands above him and Eve below.
    EXPECT_EQ(names, (std::vector<std::string>{"Bob", "Cid", "Dan", "Eve", "Fay"}));
    EXPECT_EQ(ranks, (std::vector<std::int64_t>{2, 3, 4, 5, 6}));

    const auto first = store->standing("game", 0, keyOf(1), 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->own.rank, 1);
    // Nobody stands above rank 1, so only Ada and the two after her are left; the missing places
    // are not made up from below.
    EXPECT_EQ(first->neighbours.size(), 3u);
    EXPECT_FALSE(store->standing("game", 0, keyOf(42), 2));
}

TEST_P(LeaderboardStoreTest, RanksHoldAcrossScoreRangesAndWhenABestImproves)
{
    // Scores in different fine and coarse ranges, negative and equal ones,
    // and players who raise their best: every rank must match a plain count.
    const std::vector<std::int64_t> scores{-5, 0, 255, 256, 300, 65535, 65536, 70000, 70000, 200000, 5'000'000};
    for (std::size_t i = 0; i < scores.size(); ++i) {
        addPlayer(static_cast<int>(i) + 1, "P" + std::to_string(i + 10));
        play(static_cast<int>(i) + 1, "game " + std::to_string(scores[i]) + " 1 first");
    }
    // After the three changes the board reads 5000000, 4999999, 200000, 70000, 70000, 65600,
    // 65536, 65535, 300, 256, -5. Player 2 thus goes from second last to rank 6, and player 3 to
    // rank 2.
    play(2, "game 65600 1 raised");   // 0 -> 65600
    play(9, "game 10 1 lower");       // stays at 70000
    play(3, "game 4999999 1 raised"); // 255 -> 4999999
    const auto top = store->top("game", 0, 100);
    // One entry for each player, including players 8 and 9, who sent the same bytes for their
    // 70000: the same replay from another player still counts.
    ASSERT_EQ(top.size(), scores.size());
    for (const BoardEntry& e : top) {
        const auto standing = store->standing("game", 0, e.key, 1);
        ASSERT_TRUE(standing) << e.name;
        // The rank that standing works out for one key must equal the place the full list gives
        // it.
        EXPECT_EQ(standing->own.rank, e.rank) << e.name << " " << e.score;
        EXPECT_EQ(standing->own.score, e.score);
    }
}

// Ties at the top and the bottom of the board, in the order the runs came:
// Bea 900, Cal 900, Ann 500, Eli 500, Dee 300, Fox 100, Gil 100.
class StandingTest : public LeaderboardStoreTest {
  protected:
    void SetUp() override
    {
        LeaderboardStoreTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this line the code
        // below would use a store that was not made.
        if (IsSkipped()) return;
        // The index gives the key, from Ann as 1 to Gil as 7, and player() relies on the same
        // order. The order also settles the ties: Bea comes before Cal, Ann before Eli and Fox
        // before Gil.
        const std::vector<std::pair<std::string, int>> runs{{"Ann", 500}, {"Bea", 900}, {"Cal", 900}, {"Dee", 300},
                                                            {"Eli", 500}, {"Fox", 100}, {"Gil", 100}};
        for (std::size_t i = 0; i < runs.size(); ++i) {
            addPlayer(static_cast<int>(i) + 1, runs[i].first);
            play(static_cast<int>(i) + 1, "game " + std::to_string(runs[i].second) + " 1 " + runs[i].first);
        }
        addPlayer(8, "Hob"); // registered, no run
        // Hob plays a level only, so he is a known player with no entry on the game board.
        play(8, "1-1 50 1 level");
    }

    static int player(const std::string& name)
    {
        // Turns a name into its number by its place in the text: "Cal" starts at 6, and 6 / 3 + 1
        // = 3. This needs names of exactly three letters, in the order in which SetUp adds the
        // players.
        const std::string names = "AnnBeaCalDeeEliFoxGilHob";
        return static_cast<int>(names.find(name) / 3) + 1;
    }

    // The names around `name` on the all-time game board, checked against
    // the top of the board: every neighbour's rank is its place there.
    std::vector<std::string> around(const std::string& name, int n, std::int64_t& rank)
    {
        const auto standing = store->standing("game", 0, keyOf(player(name)), n);
        // Leaves rank as the caller set it; with the callers' 0, which is no valid rank, the
        // missing standing shows there as well.
        if (!standing) return {};
        const auto top = store->top("game", 0, 100);
        std::vector<std::string> names;
        for (const BoardEntry& e : standing->neighbours) {
            names.push_back(e.name);
            EXPECT_GE(e.rank, 1) << e.name;
            // Ranks start at 1 and indexes at 0. The range is checked first, so a wrong rank fails
            // the test without reading outside the list.
            if (e.rank >= 1 && static_cast<std::size_t>(e.rank) <= top.size()) {
                EXPECT_EQ(top[static_cast<std::size_t>(e.rank) - 1].key, e.key) << e.name << " at " << e.rank;
                EXPECT_EQ(top[static_cast<std::size_t>(e.rank) - 1].score, e.score) << e.name;
            }
        }
        EXPECT_EQ(standing->own.name, name);
        rank = standing->own.rank;
        return names;
    }
};

TEST_P(StandingTest, RankAndNeighboursAtTiesAndAtEitherEndOfTheBoard)
{
    // The whole board is Bea, Cal, Ann, Eli, Dee, Fox, Gil, ranked 1 to 7. For Cal with 2 on each
    // side there is only Bea above, and Ann and Eli below, so four names come back.
    const struct {
        const char* name;
        int around;
        std::int64_t rank;
        std::vector<std::string> names;
    } cases[] = {
        {"Bea", 2, 1, {"Bea", "Cal", "Ann"}},                              // first, tied with the later Cal
        {"Cal", 2, 2, {"Bea", "Cal", "Ann", "Eli"}},                       // second of a tie at the top
        {"Ann", 1, 3, {"Cal", "Ann", "Eli"}},                              // a tie in the middle
        {"Eli", 0, 4, {"Eli"}},                                            // no neighbours asked for
        {"Fox", 1, 6, {"Dee", "Fox", "Gil"}},                              // first of a tie at the bottom
        {"Gil", 2, 7, {"Dee", "Fox", "Gil"}},                              // last
        {"Dee", 10, 5, {"Bea", "Cal", "Ann", "Eli", "Dee", "Fox", "Gil"}}, // more asked for than there are
    };
    for (const auto& c : cases) {
        // Reset for each case, so that a missing standing cannot pass with the rank of the case
        // before.
        std::int64_t rank = 0;
        EXPECT_EQ(around(c.name, c.around, rank), c.names) << c.name;
        EXPECT_EQ(rank, c.rank) << c.name;
    }
}

TEST_P(StandingTest, APlayerWithoutAnEntryOnTheBoardHasNoStanding)
{
    EXPECT_FALSE(store->standing("game", 0, keyOf(8), 5)); // only on a level's board
    EXPECT_TRUE(store->standing("1-1", 0, keyOf(8), 5));
    EXPECT_FALSE(store->standing("game", 0, keyOf(42), 5)); // unknown key
    EXPECT_FALSE(store->standing("2-1", 0, keyOf(1), 5));   // a board nobody played
    // All the runs were received at t0, so this week's board holds them and the next week's is
    // empty.
    const std::int64_t week = LeaderboardStore::weekOf(t0);
    EXPECT_TRUE(store->standing("game", week, keyOf(1), 5));
    EXPECT_FALSE(store->standing("game", week + 1, keyOf(1), 5)); // another week
}

TEST_P(StandingTest, ARaisedBestJoinsItsTieAfterTheRunsThatCameFirst)
{
    // Gil leaves the tie at 100 and joins Bea and Cal at 900. His place among them follows the new
    // run, so he comes third although his score is the same.
    play(player("Gil"), "game 900 1 raised"); // last to the top: third of three at 900
    play(player("Ann"), "game 100 1 lower");  // worse than her best: nothing moves
    std::int64_t rank = 0;
    EXPECT_EQ(around("Gil", 1, rank), (std::vector<std::string>{"Cal", "Gil", "Ann"}));
    EXPECT_EQ(rank, 3);
    EXPECT_EQ(around("Fox", 1, rank), (std::vector<std::string>{"Dee", "Fox"}));
    // Fox played nothing new but drops from 6 to 7, because Gil passed him.
    EXPECT_EQ(rank, 7);
}

// Tests written with TEST_P belong to the fixture they name, so this derived fixture needs its own
// instantiation and does not repeat the base fixture's tests.
INSTANTIATE_TEST_SUITE_P(Databases, StandingTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

TEST_P(LeaderboardStoreTest, RefusedRunsAreKeptWithTheirReasonAndCounted)
{
    addPlayer(1, "Ada");
    // The step after "diverge" must reach the stored refusal, where it is read back as 1234.
    const auto diverged = play(1, "diverge 1234");
    // 120 s of game time submitted 10 s after its ticket.
    const auto tooFast = play(1, "game 99999 120000", t0, 10'000);
    const auto a = store->status(diverged.id);
    ASSERT_EQ(a.state, SubmissionStatus::State::Refused);
    // The reason is the verifier's own for this run; for the next one it comes from comparing the
    // game time with the time since the ticket, as the scripted verifier passed it.
    EXPECT_EQ(a.refusal.reason, "diverged");
    EXPECT_EQ(a.refusal.step, 1234);
    const auto b = store->status(tooFast.id);
    ASSERT_EQ(b.state, SubmissionStatus::State::Refused);
    EXPECT_EQ(b.refusal.reason, "implausible time");
    EXPECT_TRUE(store->top("game", 0, 100).empty());

    // Records a refusal directly, with no submission behind it, and it must be counted like the
    // others.
    store->recordRejection(0, keyOf(1), {"bad signature", "", -1}, t0, {});
    const auto stats = store->stats();
    EXPECT_EQ(stats.rejected.at("diverged"), 1);
    EXPECT_EQ(stats.rejected.at("implausible time"), 1);
    EXPECT_EQ(stats.rejected.at("bad signature"), 1);
    // The replays go after a while; the counts stay.
    store->purgeRejections(t0 + 1);
    EXPECT_EQ(store->status(diverged.id).state, SubmissionStatus::State::Unknown);
    // The count has to be kept apart from the stored refusals, or it would vanish with them.
    EXPECT_EQ(store->stats().rejected.at("diverged"), 1);
}

TEST_P(LeaderboardStoreTest, AJobInterruptedMidVerificationIsVerifiedLater)
{
    addPlayer(1, "Ada");
    // Submitted without play(), which would verify it at once; here the job has to stay in the
    // queue for the failing worker.
    const auto submitted =
        store->submit(keyOf(1), store->issueTicket(keyOf(1), t0 - 600'000), bytes("game 4242 1000"), t0, 100);
    {
        // A worker that takes the job and stops before it writes a verdict
        // (what is not a std::exception is not taken for the replay's fault).
        class Dying : public RunVerifier {
          public:
            [[nodiscard]] std::string version() const override { return "test"; }
            [[nodiscard]] std::optional<RunRefusal> check(std::span<const std::uint8_t>) const override
            {
                return std::nullopt;
            }
            // Throws an int, which no handler for std::exception catches, so it leaves runOne and
            // no verdict is written.
            [[nodiscard]] VerificationResult verify(std::span<const std::uint8_t>) override { throw 42; }
        } dying;
        // Worker and connection end with this block, so nothing of the failed attempt is still
        // open when the regular worker tries.
        VerificationWorkers doomed(db.pool(), dying);
        auto connection = db.open();
        EXPECT_ANY_THROW(doomed.runOne(*connection));
    }
    // The job is waiting again as if it had not been taken, neither lost nor refused.
    EXPECT_EQ(store->status(submitted.id).state, SubmissionStatus::State::Queued);
    EXPECT_TRUE(workers->runOne(*worker));
    EXPECT_EQ(store->status(submitted.id).state, SubmissionStatus::State::Accepted);
    // False means the queue is empty: the job was verified once and left no second copy.
    EXPECT_FALSE(workers->runOne(*worker));
}

TEST_P(LeaderboardStoreTest, TwoWorkersNeverTakeTheSameJob)
{
    addPlayer(1, "Ada");
    // Forty different replays, since the same one twice from this player would be refused as a
    // duplicate.
    for (int i = 0; i < 40; ++i)
        store->submit(keyOf(1), store->issueTicket(keyOf(1), t0 - 600'000), bytes("game " + std::to_string(i) + " 1"),
                      t0, 100);
    workers->start(4);
    // Polls every 25 ms, at most 400 times, so a stuck queue fails after about ten seconds and
    // does not hang the test.
    for (int wait = 0; wait < 400 && store->queued() > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // The threads are stopped before the totals are read, so the numbers can no longer change.
    workers->stop();
    EXPECT_EQ(store->queued(), 0);
    // A job taken by two workers would raise this count above 40, even if its run were stored only
    // once.
    EXPECT_EQ(workers->verified(), 40);
    EXPECT_EQ(store->stats().runs, 40);
}

INSTANTIATE_TEST_SUITE_P(Databases, LeaderboardStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

// Each version's undoing, latest first, back to the database that the
// previous server left.
struct Undo {
    // The schema version that the statements take back; its row in schema_version is deleted along
    // with them.
    int version;
    std::vector<const char*> statements;
};

// The order matters twice: the loop that uses this stops at the first version it may keep, and
// undoing 4 creates best_board and runs_entry, which undoing 3 then drops. Within 4 the index goes
// before the columns, as SQLite does not drop a column that an index uses. A new schema version
// needs its own entry at the front.
const std::vector<Undo> undoing{
    {4,
     {"DROP INDEX best_listed", "ALTER TABLE best DROP COLUMN stars", "ALTER TABLE best DROP COLUMN levels",
      "ALTER TABLE best DROP COLUMN game_ms", "ALTER TABLE best DROP COLUMN reached_end",
      "ALTER TABLE best DROP COLUMN received_ms",
      "CREATE INDEX best_board ON best (board, week, score DESC, run_id, key)",
      "CREATE INDEX runs_entry ON runs (id, score, stars, levels, game_ms, reached_end, received_ms)"}},
    {3,
     {"DROP INDEX best_board", "DROP INDEX best_counts_sum", "DROP INDEX runs_entry", "DROP INDEX players_name",
      "CREATE INDEX best_order ON best (board, week, score DESC, run_id)"}},
};

// The parameter is the backend together with the schema version the database is taken back to.
class MigrationTest : public ::testing::TestWithParam<std::tuple<Backend, int>> {
  protected:
    TestDatabase db{std::get<0>(GetParam())};
};

TEST_P(MigrationTest, AnOlderDatabaseKeepsItsEntriesAndListsAndRanksThemAfterwards)
{
    REQUIRE_DATABASE(db);
    encoding::initialise();
    LeaderboardStore store(db.pool());
    ScriptedVerifier verifier;
    VerificationWorkers workers(db.pool(), verifier);
    auto connection = db.open();
    for (int n = 1; n <= 3; ++n) {
        // The database starts out with the current schema and is filled in the normal way, so the
        // entries are real ones before the schema is taken back.
        store.setName(keyOf(n), "P" + std::to_string(n + 10), store.issueTicket(keyOf(n), t0), t0);
        // Every value follows from n, so that each column can be checked later: player 2 sends
        // "game 200 2000 2 7 1".
        const std::string replay =
            "game " + std::to_string(n * 100) + " " + std::to_string(n * 1000) + " " + std::to_string(n) + " 7 1";
        store.submit(keyOf(n), store.issueTicket(keyOf(n), t0 - 600'000), bytes(replay), t0 + n, 100);
    }
    while (workers.runOne(*connection)) {
    }
    const int from = std::get<1>(GetParam());
    for (const Undo& undo : undoing) {
        // Versions up to the wanted one stay. From 3 only version 4 is undone, from 2 both 4 and
        // 3.
        if (undo.version <= from) break;
        for (const char* statement : undo.statements)
            connection->query(statement);
        connection->query("DELETE FROM schema_version WHERE version = $1", {std::int64_t{undo.version}});
    }
    // Makes sure the undoing reached the wanted version; otherwise the migration below might have
    // nothing to do and the test would pass without testing it.
    ASSERT_EQ(Schema::version(*connection), from);
    // Undoing version 4 removed stars, levels, game time, ending and receipt time from best, so
    // the migration has to fill them again for the entries already there.
    Schema::migrate(*connection);
    EXPECT_EQ(Schema::version(*connection), Schema::latestVersion());
    const auto standing = store.standing("game", 0, keyOf(2), 5);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->own.rank, 2);
    ASSERT_EQ(standing->neighbours.size(), 3u);
    const auto top = store.top("game", 0, 100);
    ASSERT_EQ(top.size(), 3u);
    // With five asked for on each side, the neighbours are the whole board, so both lists must
    // hold the same three entries.
    for (const auto& list : {standing->neighbours, top})
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The highest score comes first: index 0 is player 3 with 300 points, 3000 ms, 3 stars
            // and receipt at t0 + 3, and index 2 is player 1.
            const int n = 3 - static_cast<int>(i);
            EXPECT_EQ(list[i].score, n * 100);
            EXPECT_EQ(list[i].gameMilliseconds, n * 1000);
            EXPECT_EQ(list[i].stars, n);
            EXPECT_EQ(list[i].levels, 7);
            EXPECT_TRUE(list[i].reachedEnding);
            EXPECT_EQ(list[i].receivedMs, t0 + n);
        }
}

// Two backends times two starting versions give four runs of the test.
INSTANTIATE_TEST_SUITE_P(Databases, MigrationTest,
                         ::testing::Combine(::testing::Values(Backend::Sqlite, Backend::Postgres),
                                            ::testing::Values(2, 3)),
                         [](const auto& info) {
                             // The version is part of the name because test names must be unique,
                             // and each backend appears twice.
                             return std::string(backendName(std::get<0>(info.param))) + "FromVersion" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(SchemaTest, MigratingTwiceChangesNothingAndANewerDatabaseIsRefused)
{
    TestDatabase db(Backend::Sqlite);
    auto connection = db.open();
    Schema::migrate(*connection);
    // The second call finds the latest version in place and must not run any step again, which
    // could fail on tables and indexes that exist.
    Schema::migrate(*connection);
    EXPECT_EQ(Schema::version(*connection), Schema::latestVersion());
    // Pretends that a later server has used this database, by adding a version one above the
    // latest known here.
    connection->query("INSERT INTO schema_version (version) VALUES ($1)", {std::int64_t{Schema::latestVersion() + 1}});
    // Migrating must stop with an error, since this server cannot know what the later schema looks
    // like.
    EXPECT_THROW(Schema::migrate(*connection), std::runtime_error);
}

} // namespace
