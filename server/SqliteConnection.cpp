#include "SqliteConnection.h"

#include <sqlite3.h>

#include <memory>
#include <mutex>

namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    const int code = sqlite3_extended_errcode(db);
    throw SqlError(what + ": " + sqlite3_errmsg(db), (code & 0xff) == SQLITE_CONSTRAINT);
}

// SQLite counts the memory it holds under one lock for the whole process,
// which every request thread then waits on; the counts are of no use here.
void configureOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

} // namespace

SqliteConnection::SqliteConnection(const std::string& file, std::shared_ptr<std::mutex> writeLock)
    : writeLock_(std::move(writeLock))
{
    configureOnce();
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        std::string what = "cannot open ";
        what += file;
        what += ": ";
        what += why;
        throw SqlError(what, false);
    }
    // Writers from other connections wait their turn instead of failing.
    sqlite3_busy_timeout(db_, 10000);
    query("PRAGMA journal_mode=WAL", {});
    // In WAL mode NORMAL loses no committed transaction on a process crash,
    // only on a power cut of the machine.
    query("PRAGMA synchronous=NORMAL", {});
    query("PRAGMA foreign_keys=ON", {});
    // Pages read straight from the mapped file, shared by every connection,
    // instead of each connection copying them into a cache of its own.
    query("PRAGMA mmap_size=1073741824", {});
}

SqliteConnection::~SqliteConnection()
{
    for (const auto& [sql, compiled] : statements_)
        sqlite3_finalize(compiled);
    sqlite3_close(db_);
}

sqlite3_stmt* SqliteConnection::statement(std::string_view sql)
{
    const std::string text(sql);
    if (const auto it = statements_.find(text); it != statements_.end()) return it->second;
    // The server's SQL is a fixed set; anything beyond it (a test's or a
    // migration's one-off statements) does not pile up.
    constexpr std::size_t kept = 128;
    if (statements_.size() >= kept) {
        for (const auto& [old, compiled] : statements_)
            sqlite3_finalize(compiled);
        statements_.clear();
    }
    sqlite3_stmt* compiled = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &compiled, nullptr) != SQLITE_OK)
        fail(db_, "cannot prepare");
    statements_.emplace(text, compiled);
    return compiled;
}

SqlRows SqliteConnection::query(std::string_view sql, const std::vector<SqlParam>& params)
{
    // A write outside a transaction takes its turn for its own length (the
    // store's statements that start WITH only read).
    std::unique_lock<std::mutex> turn;
    if (writeLock_ && !writing_.owns_lock() && !sql.starts_with("SELECT") && !sql.starts_with("WITH") &&
        !sql.starts_with("PRAGMA") && !sql.starts_with("BEGIN"))
        turn = std::unique_lock(*writeLock_);
    sqlite3_stmt* raw = statement(sql);
    // Reset after every use, however it ends: a statement left mid-way
    // keeps its read transaction open.
    const auto reset = [](sqlite3_stmt* s) {
        sqlite3_reset(s);
        return sqlite3_clear_bindings(s);
    };
    const std::unique_ptr<sqlite3_stmt, decltype(reset)> done(raw, reset);
    for (std::size_t i = 0; i < params.size(); ++i) {
        // The SQL says $1, $2 ... as PostgreSQL does; SQLite knows them by name.
        std::string name = "$";
        name += std::to_string(i + 1);
        const int index = sqlite3_bind_parameter_index(raw, name.c_str());
        if (index == 0) continue;
        int bound = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&params[i]))
            bound = sqlite3_bind_int64(raw, index, *number);
        else {
            const std::string& text = std::get<std::string>(params[i]);
            bound = sqlite3_bind_text(raw, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (bound != SQLITE_OK) fail(db_, "cannot bind");
    }
    SqlRows result;
    for (;;) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) fail(db_, "statement failed");
        const int columns = sqlite3_column_count(raw);
        auto& row = result.rows.emplace_back();
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
            row.emplace_back(text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, c)))
                                             : std::string());
        }
    }
    return result;
}

void SqliteConnection::begin()
{
    if (writeLock_) writing_ = std::unique_lock(*writeLock_);
    try {
        query("BEGIN IMMEDIATE", {});
    } catch (...) {
        if (writing_.owns_lock()) writing_.unlock();
        throw;
    }
}

void SqliteConnection::commit()
{
    // The turn ends whether the commit succeeds or not: a failed commit
    // leaves the transaction to rollback(), which needs no turn.
    try {
        query("COMMIT", {});
    } catch (...) {
        if (writing_.owns_lock()) writing_.unlock();
        throw;
    }
    if (writing_.owns_lock()) writing_.unlock();
}

void SqliteConnection::rollback()
{
    try {
        query("ROLLBACK", {});
    } catch (...) {
        if (writing_.owns_lock()) writing_.unlock();
        throw;
    }
    if (writing_.owns_lock()) writing_.unlock();
}
