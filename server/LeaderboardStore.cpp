#include "LeaderboardStore.h"

#include "Encoding.h"
#include "PlayerName.h"
#include "RankCounts.h"

#include <algorithm>

namespace {

constexpr const char* entryColumns =
    "SELECT b.key, p.name, b.run_id, b.score, b.stars, b.levels, b.game_ms, b.reached_end, b.received_ms"
    " FROM best b JOIN players p ON p.key = b.key WHERE b.board = $1 AND b.week = $2";

// What a board lists of an entry, after its key.
constexpr const char* listedColumns = "score, run_id, stars, levels, game_ms, reached_end, received_ms";

BoardEntry entryAt(const SqlRows& rows, std::size_t i)
{
    BoardEntry e;
    e.key = rows.text(i, 0);
    e.name = rows.text(i, 1);
    e.runId = rows.integer(i, 2);
    e.score = rows.integer(i, 3);
    e.stars = static_cast<int>(rows.integer(i, 4));
    e.levels = static_cast<int>(rows.integer(i, 5));
    e.gameMilliseconds = rows.integer(i, 6);
    e.reachedEnding = rows.integer(i, 7) != 0;
    e.receivedMs = rows.integer(i, 8);
    return e;
}

// A player's entry and up to `around` entries each side of it (in no order), with
// the number of entries ahead of it in the last column; $3 is the player's
// key. One statement: the entry is looked up once, and each side's nearest
// entries are two index ranges (the ties, then the other scores) that read
// only the rows they return.
std::string standingSql(int around)
{
    const std::string columns = std::string("key, ") + listedColumns;
    const std::string side = "SELECT " + columns + " FROM best WHERE board = $1 AND week = $2 AND ";
    // The count ahead is read on the player's own row only: a column of the
    // union's result would be computed again in each of its five parts.
    std::string sql = "WITH me AS (" + side + "key = $3), near AS (SELECT " + columns + ", ";
    sql += rank_counts::aheadSql("me.score", "me.run_id");
    sql += " AS ahead FROM me";
    const char* sides[] = {
        "score = (SELECT score FROM me) AND run_id < (SELECT run_id FROM me) ORDER BY run_id DESC",
        "score > (SELECT score FROM me) ORDER BY score, run_id DESC",
        "score = (SELECT score FROM me) AND run_id > (SELECT run_id FROM me) ORDER BY run_id",
        "score < (SELECT score FROM me) ORDER BY score DESC, run_id",
    };
    int n = 0;
    for (const char* condition : sides) {
        sql += " UNION ALL SELECT " + columns + ", 0 FROM (";
        sql += side;
        sql += condition;
        // A number, not a parameter: PostgreSQL's plan kept for any
        // parameters then knows how few rows each side returns, and reads
        // the names by index rather than hashing every player.
        sql += " LIMIT ";
        sql += std::to_string(around);
        sql += ") AS side";
        sql += std::to_string(++n);
    }
    sql += ") SELECT b.key, p.name, b.run_id, b.score, b.stars, b.levels, b.game_ms, b.reached_end, b.received_ms,"
           " b.ahead FROM near b JOIN players p ON p.key = b.key";
    return sql;
}

std::vector<BoardEntry> entries(SqlConnection& db, const std::string& condition, const std::vector<SqlParam>& params)
{
    const SqlRows rows = db.query(std::string(entryColumns) + condition, params);
    std::vector<BoardEntry> out;
    out.reserve(rows.rows.size());
    for (std::size_t i = 0; i < rows.rows.size(); ++i)
        out.push_back(entryAt(rows, i));
    return out;
}

std::string replayText(const std::vector<std::uint8_t>& replay) { return encoding::base64(replay); }

} // namespace

std::int64_t LeaderboardStore::weekOf(std::int64_t ms)
{
    // 1 January 1970 was a Thursday: three days after a Monday.
    const std::int64_t day = ms / 86400000;
    return (day + 3) / 7 + 1;
}

std::string LeaderboardStore::issueTicket(const std::string& key, std::int64_t nowMs)
{
    auto db = pool_.acquire();
    const std::string nonce = encoding::randomHex(16);
    db->query("INSERT INTO tickets (nonce, key, issued_ms) VALUES ($1, $2, $3)", {nonce, key, nowMs});
    // Tickets nobody used are of no use after their lifetime.
    db->query("DELETE FROM tickets WHERE issued_ms < $1", {nowMs - 2 * ticketLifetimeMs});
    return nonce;
}

LeaderboardStore::NameResult LeaderboardStore::setName(const std::string& key, const std::string& name,
                                                       const std::string& ticket, std::int64_t nowMs)
{
    auto db = pool_.acquire();
    SqlTransaction transaction(*db);
    const SqlRows used = db->query("UPDATE tickets SET used = 1 WHERE nonce = $1 AND key = $2 AND used = 0"
                                   " AND issued_ms >= $3 RETURNING issued_ms",
                                   {ticket, key, nowMs - ticketLifetimeMs});
    if (used.empty()) return NameResult::BadTicket;
    const std::string unique = player_name::uniqueKey(name);
    const SqlRows holder = db->query("SELECT key FROM players WHERE name_key = $1", {unique});
    if (!holder.empty() && holder.text(0, 0) != key) {
        // The ticket stays used: a refused name costs a new ticket.
        transaction.commit();
        return NameResult::Taken;
    }
    try {
        db->query("INSERT INTO players (key, name, name_key, created_ms) VALUES ($1, $2, $3, $4)"
                  " ON CONFLICT (key) DO UPDATE SET name = excluded.name, name_key = excluded.name_key",
                  {key, name, unique, nowMs});
    } catch (const SqlError& e) {
        // Another player took the name since the look above.
        if (e.constraint()) return NameResult::Taken;
        throw;
    }
    transaction.commit();
    return NameResult::Set;
}

std::optional<std::string> LeaderboardStore::playerName(const std::string& key)
{
    auto db = pool_.acquire();
    const SqlRows rows = db->query("SELECT name FROM players WHERE key = $1", {key});
    if (rows.empty()) return std::nullopt;
    return rows.text(0, 0);
}

LeaderboardStore::Submitted LeaderboardStore::submit(const std::string& key, const std::string& ticket,
                                                     const std::vector<std::uint8_t>& replay, std::int64_t nowMs,
                                                     std::int64_t queueLimit)
{
    auto db = pool_.acquire();
    if (db->query("SELECT 1 FROM players WHERE key = $1", {key}).empty()) return {SubmitResult::UnknownPlayer};
    // Checked before the ticket is used, so a client told to come back
    // later can come back with the same ticket.
    if (db->query("SELECT COUNT(*) FROM jobs").integer(0, 0) >= queueLimit) return {SubmitResult::Busy};
    const std::string hash = encoding::hash(replay);
    SqlTransaction transaction(*db);
    const SqlRows used = db->query("UPDATE tickets SET used = 1 WHERE nonce = $1 AND key = $2 AND used = 0"
                                   " AND issued_ms >= $3 RETURNING issued_ms",
                                   {ticket, key, nowMs - ticketLifetimeMs});
    if (used.empty()) {
        const bool spent =
            !db->query("SELECT 1 FROM tickets WHERE nonce = $1 AND key = $2 AND used = 1", {ticket, key}).empty();
        return {spent ? SubmitResult::UsedTicket : SubmitResult::BadTicket};
    }
    if (!db->query("SELECT 1 FROM runs WHERE replay_hash = $1", {hash}).empty()) return {SubmitResult::Duplicate};
    try {
        const SqlRows id = db->query("INSERT INTO jobs (key, ticket, issued_ms, received_ms, replay_hash, replay)"
                                     " VALUES ($1, $2, $3, $4, $5, $6) RETURNING id",
                                     {key, ticket, used.integer(0, 0), nowMs, hash, replayText(replay)});
        transaction.commit();
        return {SubmitResult::Queued, id.integer(0, 0)};
    } catch (const SqlError& e) {
        if (e.constraint()) return {SubmitResult::Duplicate};
        throw;
    }
}

void LeaderboardStore::recordRejection(std::int64_t jobId, const std::string& key, const RunRefusal& refusal,
                                       std::int64_t receivedMs, const std::vector<std::uint8_t>& replay)
{
    auto db = pool_.acquire();
    SqlTransaction transaction(*db);
    db->query("INSERT INTO rejections (job_id, key, reason, detail, step, received_ms, replay)"
              " VALUES ($1, $2, $3, $4, $5, $6, $7)",
              {jobId, key, refusal.reason, refusal.detail, refusal.step, receivedMs, replayText(replay)});
    db->query("INSERT INTO rejection_counts (reason, count) VALUES ($1, 1)"
              " ON CONFLICT (reason) DO UPDATE SET count = rejection_counts.count + 1",
              {refusal.reason});
    transaction.commit();
}

void LeaderboardStore::purgeRejections(std::int64_t olderThanMs)
{
    auto db = pool_.acquire();
    db->query("DELETE FROM rejections WHERE received_ms < $1", {olderThanMs});
}

SubmissionStatus LeaderboardStore::status(std::int64_t id)
{
    auto db = pool_.acquire();
    SubmissionStatus status;
    // The queue first: a job becomes a run or a rejection in the transaction
    // that deletes it, so once it is gone its verdict is there to read.
    if (!db->query("SELECT 1 FROM jobs WHERE id = $1", {id}).empty()) {
        status.state = SubmissionStatus::State::Queued;
        return status;
    }
    const SqlRows run =
        db->query("SELECT board, score, stars, levels, game_ms, reached_end FROM runs WHERE id = $1", {id});
    if (!run.empty()) {
        status.state = SubmissionStatus::State::Accepted;
        status.run = {run.text(0, 0),
                      run.integer(0, 1),
                      static_cast<int>(run.integer(0, 2)),
                      static_cast<int>(run.integer(0, 3)),
                      run.integer(0, 4),
                      run.integer(0, 5) != 0};
        return status;
    }
    const SqlRows refused = db->query("SELECT reason, detail, step FROM rejections WHERE job_id = $1", {id});
    if (!refused.empty()) {
        status.state = SubmissionStatus::State::Refused;
        status.refusal = {refused.text(0, 0), refused.text(0, 1), refused.integer(0, 2)};
        return status;
    }
    return status;
}

std::vector<BoardEntry> LeaderboardStore::top(const std::string& board, std::int64_t week, int limit)
{
    auto db = pool_.acquire();
    auto list = entries(*db, " ORDER BY b.score DESC, b.run_id LIMIT $3", {board, week, std::int64_t{limit}});
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].rank = static_cast<std::int64_t>(i) + 1;
    return list;
}

std::optional<Standing> LeaderboardStore::standing(const std::string& board, std::int64_t week, const std::string& key,
                                                   int around)
{
    const int n = std::max(around, 0);
    const std::string sql = standingSql(n);
    std::vector<BoardEntry> near;
    std::int64_t ahead = 0;
    {
        auto db = pool_.acquire();
        const SqlRows rows = db->query(sql, {board, week, key});
        for (std::size_t i = 0; i < rows.rows.size(); ++i) {
            near.push_back(entryAt(rows, i));
            if (near.back().key == key) ahead = rows.integer(i, 9);
        }
    }
    // Board order, sorted here rather than by the database's temporary tree.
    std::sort(near.begin(), near.end(), [](const BoardEntry& a, const BoardEntry& b) {
        return a.score != b.score ? a.score > b.score : a.runId < b.runId;
    });
    const auto own = std::find_if(near.begin(), near.end(), [&key](const BoardEntry& e) { return e.key == key; });
    if (own == near.end()) return std::nullopt;
    // Each side holds the nearest ties and the nearest other scores: the
    // nearest `around` of them in board order are the neighbours.
    const auto self = own - near.begin();
    const auto first = std::max<std::ptrdiff_t>(self - n, 0);
    const auto last = std::min<std::ptrdiff_t>(self + n + 1, static_cast<std::ptrdiff_t>(near.size()));
    Standing standing;
    for (auto i = first; i < last; ++i) {
        BoardEntry& e = near[static_cast<std::size_t>(i)];
        e.rank = ahead + 1 + i - self;
        standing.neighbours.push_back(e);
    }
    standing.own = standing.neighbours[static_cast<std::size_t>(self - first)];
    return standing;
}

std::optional<std::vector<std::uint8_t>> LeaderboardStore::replay(std::int64_t runId)
{
    auto db = pool_.acquire();
    const SqlRows rows = db->query("SELECT replay FROM runs WHERE id = $1", {runId});
    if (rows.empty()) return std::nullopt;
    return encoding::fromBase64(rows.text(0, 0));
}

StoreStats LeaderboardStore::stats()
{
    auto db = pool_.acquire();
    StoreStats stats;
    stats.queued = db->query("SELECT COUNT(*) FROM jobs").integer(0, 0);
    stats.runs = db->query("SELECT COUNT(*) FROM runs").integer(0, 0);
    stats.players = db->query("SELECT COUNT(*) FROM players").integer(0, 0);
    const SqlRows counts = db->query("SELECT reason, count FROM rejection_counts ORDER BY reason");
    for (std::size_t i = 0; i < counts.rows.size(); ++i)
        stats.rejected[counts.text(i, 0)] = counts.integer(i, 1);
    return stats;
}

std::int64_t LeaderboardStore::queued()
{
    auto db = pool_.acquire();
    return db->query("SELECT COUNT(*) FROM jobs").integer(0, 0);
}
