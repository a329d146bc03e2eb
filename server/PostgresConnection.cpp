/*
 * Runs SQL through libpqxx and hands results back as text. A query joins the transaction that
 * begin() opened, or else runs on its own and takes effect at once. Statements with parameters go
 * through the session's cache of prepared names. Failures from libpqxx leave as SqlError, whose
 * flag sets a broken constraint apart from the rest.
 */
#include "PostgresConnection.h"

#include <pqxx/pqxx>

#include <unordered_map>

namespace {

SqlRows toRows(const pqxx::result& result)
{
    SqlRows rows;
    rows.rows.reserve(result.size());
    for (const auto& row : result) {
        auto& out = rows.rows.emplace_back();
        out.reserve(row.size());
        // SQL NULL becomes an empty string, so a caller cannot tell the two apart.
        for (const auto& field : row)
            out.emplace_back(field.is_null() ? std::string() : std::string(field.c_str(), field.size()));
    }
    return rows;
}

std::vector<std::string> asText(const std::vector<SqlParam>& params)
{
    std::vector<std::string> text;
    text.reserve(params.size());
    for (const SqlParam& p : params) {
        if (const auto* number = std::get_if<std::int64_t>(&p))
            text.push_back(std::to_string(*number));
        else
            text.push_back(std::get<std::string>(p));
    }
    return text;
}

} // namespace

struct PostgresConnection::Session {
    explicit Session(const std::string& url) : connection(url) {}

    // The name of the prepared statement for `sql`, or empty: a statement
    // that takes parameters is parsed and planned once per connection (the
    // server's are a fixed set; past `kept` the rest run unprepared).
    std::string prepared(const std::string& sql)
    {
        constexpr std::size_t kept = 128;
        if (const auto it = names.find(sql); it != names.end()) return it->second;
        if (names.size() >= kept) return {};
        // Entries are never removed, so the map's size gives an unused name: "s0" first, "s127"
        // last.
        std::string name = "s";
        name += std::to_string(names.size());
        connection.prepare(name, sql);
        // Recorded only after prepare() returns: a statement it refuses throws and leaves no name
        // behind for a later call.
        names.emplace(sql, name);
        return name;
    }

    // Declared before the transaction so that it is destroyed after it: an open pqxx::work still
    // needs its connection.
    pqxx::connection connection;
    std::unique_ptr<pqxx::work> transaction;
    std::unordered_map<std::string, std::string> names;
};

PostgresConnection::PostgresConnection(const std::string& url)
{
    try {
        session_ = std::make_unique<Session>(url);
    } catch (const std::exception& e) {
        // The message of a failed connection never repeats the URL, which may
        // hold a password.
        throw SqlError(std::string("cannot connect to PostgreSQL: ") + e.what(), false);
    }
}

PostgresConnection::~PostgresConnection() = default;

SqlRows PostgresConnection::query(std::string_view sql, const std::vector<SqlParam>& params)
{
    const std::vector<std::string> text = asText(params);
    const std::string statement(sql);
    try {
        const std::string name = params.empty() ? std::string() : session_->prepared(statement);
        auto run = [&](pqxx::transaction_base& t) {
            const auto values = pqxx::prepare::make_dynamic_params(text);
            return toRows(name.empty() ? t.exec_params(statement, values) : t.exec_prepared(name, values));
        };
        // libpqxx allows one transaction object at a time on a connection, so the one-off below is
        // made only when none is open.
        if (session_->transaction) return run(*session_->transaction);
        pqxx::nontransaction once(session_->connection);
        return run(once);
    } catch (const pqxx::integrity_constraint_violation& e) {
        // Caught ahead of its base std::exception, or the flag would be lost and setName() could
        // not report a taken name.
        throw SqlError(e.what(), true);
    } catch (const std::exception& e) {
        throw SqlError(e.what(), false);
    }
}

void PostgresConnection::begin()
{
    try {
        // The new object is built before the old one is replaced, so begin() inside an open
        // transaction throws.
        session_->transaction = std::make_unique<pqxx::work>(session_->connection);
    } catch (const std::exception& e) {
        throw SqlError(e.what(), false);
    }
}

void PostgresConnection::commit()
{
    try {
        session_->transaction->commit();
        session_->transaction.reset();
    } catch (const std::exception& e) {
        // Dropped on failure too, or later queries would go on using the finished transaction.
        session_->transaction.reset();
        throw SqlError(e.what(), false);
    }
}

void PostgresConnection::rollback()
{
    try {
        // With no transaction open this does nothing.
        if (session_->transaction) session_->transaction->abort();
        session_->transaction.reset();
    } catch (const std::exception& e) {
        session_->transaction.reset();
        throw SqlError(e.what(), false);
    }
}
