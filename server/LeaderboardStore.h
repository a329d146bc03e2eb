// Everything the server keeps: players and their names, tickets, queued
// submissions, verified runs, each player's best per board and week, and the
// rejected replays. One set of SQL on a pool of SQLite or PostgreSQL
// connections.
#pragma once

#include "ConnectionPool.h"
#include "RunVerifier.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct BoardEntry {
    std::int64_t rank = 0;
    std::string name;
    std::string key;
    std::int64_t runId = 0;
    std::int64_t score = 0;
    int stars = 0;
    int levels = 0;
    std::int64_t gameMilliseconds = 0;
    bool reachedEnding = false;
    std::int64_t receivedMs = 0;
};

struct Standing {
    BoardEntry own;
    std::vector<BoardEntry> neighbours; // in board order, the player's own entry among them
};

struct SubmissionStatus {
    enum class State { Unknown, Queued, Accepted, Refused };
    State state = State::Unknown;
    VerifiedRun run;    // Accepted
    RunRefusal refusal; // Refused
};

struct StoreStats {
    std::int64_t queued = 0;
    std::int64_t runs = 0;
    std::int64_t players = 0;
    std::map<std::string, std::int64_t> rejected; // by reason, all time
};

class LeaderboardStore {
  public:
    // How long a ticket may be used.
    static constexpr std::int64_t ticketLifetimeMs = 3LL * 24 * 3600 * 1000;

    explicit LeaderboardStore(ConnectionPool& pool) : pool_(pool) {}

    // Monday-based week numbers (never 0, which stands for all time).
    static std::int64_t weekOf(std::int64_t ms);

    std::string issueTicket(const std::string& key, std::int64_t nowMs);

    enum class NameResult { Set, Taken, BadTicket };
    // Takes or changes the name of `key`; uses up the ticket either way.
    NameResult setName(const std::string& key, const std::string& name, const std::string& ticket, std::int64_t nowMs);
    std::optional<std::string> playerName(const std::string& key);

    enum class SubmitResult { Queued, UnknownPlayer, BadTicket, UsedTicket, Duplicate, Busy };
    struct Submitted {
        SubmitResult result;
        std::int64_t id = 0;
    };
    // Uses up the ticket and queues the replay in one transaction, unless
    // `queueLimit` jobs are already waiting.
    Submitted submit(const std::string& key, const std::string& ticket, const std::vector<std::uint8_t>& replay,
                     std::int64_t nowMs, std::int64_t queueLimit);

    // Counts a refused submission and keeps its replay (may be empty) for a while.
    void recordRejection(std::int64_t jobId, const std::string& key, const RunRefusal& refusal, std::int64_t receivedMs,
                         const std::vector<std::uint8_t>& replay);
    void purgeRejections(std::int64_t olderThanMs);

    SubmissionStatus status(std::int64_t id);
    std::vector<BoardEntry> top(const std::string& board, std::int64_t week, int limit);
    std::optional<Standing> standing(const std::string& board, std::int64_t week, const std::string& key, int around);
    std::optional<std::vector<std::uint8_t>> replay(std::int64_t runId);
    StoreStats stats();
    std::int64_t queued();

  private:
    ConnectionPool& pool_;
};
