#include "Schema.h"

#include <array>
#include <string>
#include <vector>

namespace {

// {id} is the dialect's auto-numbered key: never reused, so a job's number
// can stay the number of the run or rejection it becomes.
struct Migration {
    std::vector<const char*> statements;
};

const std::array<Migration, 4> migrations{{
    {{
        "CREATE TABLE players (key TEXT PRIMARY KEY, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
        " created_ms BIGINT NOT NULL)",
        "CREATE TABLE tickets (nonce TEXT PRIMARY KEY, key TEXT NOT NULL, issued_ms BIGINT NOT NULL,"
        " used INTEGER NOT NULL DEFAULT 0)",
        "CREATE INDEX tickets_issued ON tickets (issued_ms)",
        // Accepted submissions waiting for verification: a job leaves this
        // table in the same transaction that writes its run or rejection.
        "CREATE TABLE jobs (id {id}, key TEXT NOT NULL, ticket TEXT NOT NULL, issued_ms BIGINT NOT NULL,"
        " received_ms BIGINT NOT NULL, replay_hash TEXT NOT NULL UNIQUE, replay TEXT NOT NULL)",
        // Verified runs; the numbers are the replay's own, never the client's.
        "CREATE TABLE runs (id BIGINT PRIMARY KEY, key TEXT NOT NULL, board TEXT NOT NULL, score BIGINT NOT NULL,"
        " stars INTEGER NOT NULL, levels INTEGER NOT NULL, game_ms BIGINT NOT NULL, reached_end INTEGER NOT NULL,"
        " received_ms BIGINT NOT NULL, replay_hash TEXT NOT NULL UNIQUE, replay TEXT NOT NULL)",
        // Each player's best run per board, all time (week 0) and per week.
        "CREATE TABLE best (board TEXT NOT NULL, week INTEGER NOT NULL, key TEXT NOT NULL, score BIGINT NOT NULL,"
        " run_id BIGINT NOT NULL, PRIMARY KEY (board, week, key))",
        "CREATE INDEX best_order ON best (board, week, score DESC, run_id)",
        "CREATE TABLE rejections (id {id}, job_id BIGINT NOT NULL, key TEXT NOT NULL, reason TEXT NOT NULL,"
        " detail TEXT NOT NULL, step BIGINT NOT NULL, received_ms BIGINT NOT NULL, replay TEXT NOT NULL)",
        "CREATE INDEX rejections_job ON rejections (job_id)",
        "CREATE INDEX rejections_received ON rejections (received_ms)",
        // Kept when the rejected replays themselves are purged.
        "CREATE TABLE rejection_counts (reason TEXT PRIMARY KEY, count BIGINT NOT NULL)",
    }},
    {{
        // Best entries counted per score range (see RankCounts.h): level 0
        // ranges of 256 points, level 1 of 65,536.
        "CREATE TABLE best_counts (board TEXT NOT NULL, week INTEGER NOT NULL, level INTEGER NOT NULL,"
        " bucket BIGINT NOT NULL, count BIGINT NOT NULL, PRIMARY KEY (board, week, level, bucket))",
        "INSERT INTO best_counts (board, week, level, bucket, count)"
        " SELECT board, week, 0, score >> 8, COUNT(*) FROM best GROUP BY board, week, score >> 8",
        "INSERT INTO best_counts (board, week, level, bucket, count)"
        " SELECT board, week, 1, score >> 16, COUNT(*) FROM best GROUP BY board, week, score >> 16",
    }},
    {{
        // Indexes that hold every column a board page reads, so that a page
        // (the top 100, a player's neighbours) and a rank read index pages
        // only, never a run's row with its replay.
        "CREATE INDEX best_board ON best (board, week, score DESC, run_id, key)",
        "CREATE INDEX best_counts_sum ON best_counts (board, week, level, bucket, count)",
        "DROP INDEX best_order",
        "CREATE INDEX runs_entry ON runs (id, score, stars, levels, game_ms, reached_end, received_ms)",
        "CREATE INDEX players_name ON players (key, name)",
    }},
    {{
        // A best entry holds the columns a board lists of its run, kept in
        // step by the write that moves the entry, so that a page reads the
        // board's index and the players' names only, never runs.
        "ALTER TABLE best ADD COLUMN stars INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE best ADD COLUMN levels INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE best ADD COLUMN game_ms BIGINT NOT NULL DEFAULT 0",
        "ALTER TABLE best ADD COLUMN reached_end INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE best ADD COLUMN received_ms BIGINT NOT NULL DEFAULT 0",
        "UPDATE best SET stars = r.stars, levels = r.levels, game_ms = r.game_ms, reached_end = r.reached_end,"
        " received_ms = r.received_ms FROM runs r WHERE r.id = best.run_id",
        "DROP INDEX best_board",
        "DROP INDEX runs_entry",
        "CREATE INDEX best_listed ON best (board, week, score DESC, run_id, key, stars, levels, game_ms, reached_end,"
        " received_ms)",
    }},
}};

std::string forDialect(const char* statement, SqlConnection::Dialect dialect)
{
    std::string sql = statement;
    const std::string id =
        dialect == SqlConnection::Dialect::Sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY";
    for (auto at = sql.find("{id}"); at != std::string::npos; at = sql.find("{id}"))
        sql.replace(at, 4, id);
    return sql;
}

} // namespace

int Schema::latestVersion() { return static_cast<int>(migrations.size()); }

int Schema::version(SqlConnection& connection)
{
    connection.query("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const SqlRows rows = connection.query("SELECT COALESCE(MAX(version), 0) FROM schema_version");
    return static_cast<int>(rows.integer(0, 0));
}

void Schema::migrate(SqlConnection& connection)
{
    SqlTransaction transaction(connection);
    // Two servers starting together on one PostgreSQL: the second waits for
    // the first's migration, then finds nothing left to do.
    if (connection.dialect() == SqlConnection::Dialect::Postgres)
        connection.query("SELECT pg_advisory_xact_lock(2028)");
    const int at = version(connection);
    if (at > latestVersion()) {
        std::string what = "the database is at schema version ";
        what += std::to_string(at);
        what += ", newer than this server's ";
        what += std::to_string(latestVersion());
        throw std::runtime_error(what);
    }
    for (int next = at; next < latestVersion(); ++next) {
        for (const char* statement : migrations[static_cast<std::size_t>(next)].statements)
            connection.query(forDialect(statement, connection.dialect()));
        connection.query("INSERT INTO schema_version (version) VALUES ($1)", {std::int64_t{next + 1}});
    }
    transaction.commit();
}
