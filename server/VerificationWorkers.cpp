/*
 * Takes queued submissions one at a time, replays them and turns each outcome into database rows.
 * A worker thread repeats claim, play and finish on a connection of its own and pauses when it
 * finds nothing to do. The two databases differ in where the transaction starts: on PostgreSQL
 * claim opens it and it stays open while the replay plays, on SQLite it opens only once the result
 * is known. In between, SQLite jobs are marked in `inHand_`, which `mutex_` guards. An exception
 * while a job is handled rolls back, leaves the job queued and costs the worker its connection.
 */
#include "VerificationWorkers.h"

#include "Encoding.h"
#include "RankCounts.h"

#include <chrono>
#include <iostream>

namespace {

// A refusal that the verifier did not make: the replay played through, but
// faster than the time since its ticket allows.
std::optional<RunRefusal> implausible(const VerifiedRun& run, std::int64_t issuedMs, std::int64_t receivedMs,
                                      std::int64_t slackMs)
{
    // Both times come from the job row, so waiting in the queue does not lengthen the allowance.
    // With a slack of 2000, a ticket issued at 10000 and a submission at 70000, wall is 60000: a
    // run of 62000 ms passes, one of 62001 is refused.
    const std::int64_t wall = receivedMs - issuedMs;
    if (run.gameMilliseconds <= wall + slackMs) return std::nullopt;
    std::string detail = "the run lasts ";
    detail += std::to_string(run.gameMilliseconds);
    detail += " ms of game time but its ticket was issued ";
    detail += std::to_string(wall);
    detail += " ms before it was submitted";
    return RunRefusal{"implausible time", detail, -1};
}

} // namespace

VerificationWorkers::VerificationWorkers(ConnectionPool& pool, RunVerifier& verifier, std::int64_t timeSlackMs,
                                         Listed listed)
    : pool_(pool), verifier_(verifier), timeSlackMs_(timeSlackMs), listed_(std::move(listed))
{
}

// Joins the threads before the members they use are destroyed. After an explicit stop() the list
// is empty and this does nothing more.
VerificationWorkers::~VerificationWorkers() { stop(); }

void VerificationWorkers::start(int threads)
{
    // Cleared so that the workers can be started again after a stop. With zero threads nothing is
    // played here and jobs stay queued.
    stopping_ = false;
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { loop(); });
}

void VerificationWorkers::stop()
{
    // Set before the wake-up, so that a woken worker finds it true and leaves its loop. A worker
    // that is playing finishes that job first, so the joins can take as long as a replay does.
    stopping_ = true;
    wake_.notify_all();
    for (auto& t : threads_)
        t.join();
    threads_.clear();
}

void VerificationWorkers::notify() { wake_.notify_one(); }

void VerificationWorkers::loop()
{
    std::unique_ptr<SqlConnection> db;
    while (!stopping_) {
        bool worked = false;
        try {
            // Opened inside the try, so that a database that is down at start is logged and tried
            // again like one lost later.
            if (!db) db = pool_.open();
            worked = runOne(*db);
        } catch (const std::exception& e) {
            // A lost database connection: open a new one after a pause.
            std::cerr << "astrorescue-server: verification: " << e.what() << '\n';
            db.reset();
        }
        // After a job, look for the next at once: a backlog is worked off without pauses.
        if (worked) continue;
        std::unique_lock lock(mutex_);
        // Jobs also arrive from other processes and from before a restart:
        // look again now and then without being told.
        wake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stopping_.load(); });
    }
}

// On PostgreSQL a returned job comes with an open transaction that holds its row lock, and the
// caller must commit or roll back. On SQLite no transaction is open, but the id is in `inHand_`
// and the caller must release it.
std::optional<VerificationWorkers::Job> VerificationWorkers::claim(SqlConnection& db)
{
    // The column order must match the indexes that toJob reads.
    constexpr const char* columns = "SELECT id, key, issued_ms, received_ms, replay_hash, replay FROM jobs";
    auto toJob = [](const SqlRows& rows, std::size_t i) {
        return Job{rows.integer(i, 0), rows.text(i, 1), rows.integer(i, 2),
                   rows.integer(i, 3), rows.text(i, 4), rows.text(i, 5)};
    };
    if (db.dialect() == SqlConnection::Dialect::Postgres) {
        db.begin();
        const SqlRows rows = db.query(std::string(columns) + " ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED");
        if (rows.empty()) {
            db.rollback();
            return std::nullopt;
        }
        return toJob(rows, 0);
    }
    // Held from the listing to the insert into `inHand_`, so that two workers cannot pick the same
    // id.
    const std::lock_guard lock(mutex_);
    // One more id than there are jobs in hand is enough: with two in hand, at most two of the
    // three oldest ids are taken, so the third is free if it exists. Only ids are listed, and the
    // replay text is read for the chosen job alone.
    const SqlRows ids =
        db.query("SELECT id FROM jobs ORDER BY id LIMIT $1", {static_cast<std::int64_t>(inHand_.size()) + 1});
    for (std::size_t i = 0; i < ids.rows.size(); ++i) {
        const std::int64_t id = ids.integer(i, 0);
        if (inHand_.contains(id)) continue;
        const SqlRows rows = db.query(std::string(columns) + " WHERE id = $1", {id});
        if (rows.empty()) return std::nullopt;
        inHand_.insert(id);
        return toJob(rows, 0);
    }
    return std::nullopt;
}

VerificationResult VerificationWorkers::playSafely(const std::vector<std::uint8_t>& replay)
{
    // A replay that makes the verifier fail would otherwise stay queued and
    // fail again forever.
    try {
        return verifier_.verify(replay);
    } catch (const std::exception& e) {
        // `run` stays empty, so finish writes a rejection and takes the job off the queue.
        VerificationResult failed;
        failed.refusal = {"unreadable replay", e.what(), -1};
        return failed;
    }
}

void VerificationWorkers::release(std::int64_t id)
{
    const std::lock_guard lock(mutex_);
    inHand_.erase(id);
}

// True means that a job was settled, whether accepted or refused, and `verified_` counts both.
bool VerificationWorkers::runOne(SqlConnection& db)
{
    const auto job = claim(db);
    if (!job) return false;
    const bool postgres = db.dialect() == SqlConnection::Dialect::Postgres;
    std::string listedOn; // the board of the run listed, if any
    try {
        std::cerr << "astrorescue-server: verifying job " << job->id << '\n';
        // Text that is not valid base64 goes to the verifier as an empty replay, so the job still
        // gets a verdict.
        const auto replay = encoding::fromBase64(job->replay).value_or(std::vector<std::uint8_t>{});
        VerificationResult result = playSafely(replay);
        if (result.run) {
            if (auto refusal = implausible(*result.run, job->issuedMs, job->receivedMs, timeSlackMs_)) {
                result.refusal = std::move(*refusal);
                // finish looks only at `run` to choose between listing and rejecting, so setting
                // the refusal alone would still list the run.
                result.run.reset();
            }
        }
        // Begun only after the play, because begin takes the write lock that the SQLite
        // connections share, and a long replay would keep other writers waiting.
        if (!postgres) db.begin();
        finish(db, *job, result);
        db.commit();
        if (result.run) listedOn = result.run->board;
    } catch (...) {
        // On a broken connection the rollback can fail too. Its error is dropped so that the first
        // one reaches the caller.
        try {
            db.rollback();
        } catch (const SqlError&) {
        }
        if (!postgres) release(job->id);
        throw;
    }
    // Only after the commit has deleted the row: released earlier, the id could be claimed and
    // played a second time.
    if (!postgres) release(job->id);
    // Told after the commit, so that a page made again from the database finds the new run.
    if (!listedOn.empty() && listed_) listed_(listedOn);
    ++verified_;
    return true;
}

// Needs an open transaction: the verdict, the counts and the removal of the job must take effect
// together.
void VerificationWorkers::finish(SqlConnection& db, const Job& job, const VerificationResult& result)
{
    if (result.run) {
        const VerifiedRun& run = *result.run;
        db.query("INSERT INTO runs (id, key, board, score, stars, levels, game_ms, reached_end, received_ms,"
                 " replay_hash, replay) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
                 {job.id, job.key, run.board, run.score, std::int64_t{run.stars}, std::int64_t{run.levelsCleared},
                  run.gameMilliseconds, std::int64_t{run.reachedEnding ? 1 : 0}, job.receivedMs, job.replayHash,
                  job.replay});
        // A first entry is inserted; an existing one is locked (on
        // PostgreSQL) and read before it is raised, so two of a player's
        // runs verified at once by two workers move the counts once each.
        const std::string lock = db.dialect() == SqlConnection::Dialect::Postgres ? " FOR UPDATE" : "";
        // Week 0 takes runs of any date and so holds the all-time best. The other week follows the
        // time of submission, so a job that waits past the end of a week still counts for the week
        // it was sent in.
        for (const std::int64_t week : {std::int64_t{0}, LeaderboardStore::weekOf(job.receivedMs)}) {
            const SqlRows inserted = db.query(
                "INSERT INTO best (board, week, key, score, run_id, stars, levels, game_ms, reached_end,"
                " received_ms) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)"
                " ON CONFLICT (board, week, key) DO NOTHING RETURNING run_id",
                {run.board, week, job.key, run.score, job.id, std::int64_t{run.stars}, std::int64_t{run.levelsCleared},
                 run.gameMilliseconds, std::int64_t{run.reachedEnding ? 1 : 0}, job.receivedMs});
            // RETURNING yields a row only if the insert took place. The player then had no entry
            // here, so no earlier score is passed to the counts.
            if (!inserted.empty()) {
                rank_counts::moved(db, run.board, week, std::nullopt, run.score);
                continue;
            }
            const SqlRows before = db.query("SELECT score FROM best WHERE board = $1 AND week = $2 AND key = $3" + lock,
                                            {run.board, week, job.key});
            const std::int64_t previous = before.integer(0, 0);
            // An equal score keeps the earlier run. The loop goes on, as the other entry may still
            // rise: with bests of 900 overall and 400 this week, a run of 600 changes only the
            // week's.
            if (previous >= run.score) continue;
            db.query("UPDATE best SET score = $4, run_id = $5, stars = $6, levels = $7, game_ms = $8, reached_end = $9,"
                     " received_ms = $10 WHERE board = $1 AND week = $2 AND key = $3",
                     {run.board, week, job.key, run.score, job.id, std::int64_t{run.stars},
                      std::int64_t{run.levelsCleared}, run.gameMilliseconds, std::int64_t{run.reachedEnding ? 1 : 0},
                      job.receivedMs});
            rank_counts::moved(db, run.board, week, previous, run.score);
        }
        std::cerr << "astrorescue-server: job " << job.id << " accepted: " << run.board << " score " << run.score
                  << '\n';
    } else {
        const RunRefusal& refusal = result.refusal;
        db.query("INSERT INTO rejections (job_id, key, reason, detail, step, received_ms, replay)"
                 " VALUES ($1, $2, $3, $4, $5, $6, $7)",
                 {job.id, job.key, refusal.reason, refusal.detail, refusal.step, job.receivedMs, job.replay});
        // The first refusal for a reason inserts 1, and later ones add to the stored count inside
        // the statement, with no separate read.
        db.query("INSERT INTO rejection_counts (reason, count) VALUES ($1, 1)"
                 " ON CONFLICT (reason) DO UPDATE SET count = rejection_counts.count + 1",
                 {refusal.reason});
        std::cerr << "astrorescue-server: job " << job.id << " refused: " << refusal.reason << '\n';
    }
    db.query("DELETE FROM jobs WHERE id = $1", {job.id});
}
