// Threads that take queued submissions from the database, play each replay
// with the verifier and write the verdict: a run on the boards, or a
// rejection with its reason.
//
// A job leaves the queue only in the transaction that writes its verdict, so
// a process killed mid-verification loses nothing: the job is still queued
// and is verified again. On PostgreSQL a worker holds its job's row locked
// (FOR UPDATE SKIP LOCKED) while it plays, so any number of worker processes
// share one queue and a dead worker's lock goes with its connection. SQLite
// serves one process; its workers share the list of jobs in hand.
#pragma once

#include "ConnectionPool.h"
#include "LeaderboardStore.h"
#include "RunVerifier.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

class VerificationWorkers {
  public:
    // Told the board of each run listed, once it is committed.
    using Listed = std::function<void(const std::string& board)>;

    // A run whose game time exceeds the wall time from its ticket to its
    // submission by more than `timeSlackMs` is refused (both times are the
    // server's; the client's clock plays no part).
    VerificationWorkers(ConnectionPool& pool, RunVerifier& verifier, std::int64_t timeSlackMs = 2000,
                        Listed listed = {});
    ~VerificationWorkers();
    VerificationWorkers(const VerificationWorkers&) = delete;
    VerificationWorkers& operator=(const VerificationWorkers&) = delete;

    void start(int threads);
    // Finishes the jobs in hand, then the threads end.
    void stop();
    // A job was queued: wake a waiting worker now instead of at its next look.
    void notify();
    // Verifies one queued job on this thread; false when none was waiting.
    bool runOne(SqlConnection& db);

    [[nodiscard]] std::int64_t verified() const { return verified_.load(); }

  private:
    struct Job {
        std::int64_t id = 0;
        std::string key;
        std::int64_t issuedMs = 0;
        std::int64_t receivedMs = 0;
        std::string replayHash;
        std::string replay; // base64
    };
    std::optional<Job> claim(SqlConnection& db);
    void release(std::int64_t id);
    VerificationResult playSafely(const std::vector<std::uint8_t>& replay);
    void finish(SqlConnection& db, const Job& job, const VerificationResult& result);
    void loop();

    ConnectionPool& pool_;
    RunVerifier& verifier_;
    std::int64_t timeSlackMs_;
    Listed listed_;
    std::vector<std::thread> threads_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::int64_t> verified_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::set<std::int64_t> inHand_; // SQLite: the jobs this process's workers are playing
};
