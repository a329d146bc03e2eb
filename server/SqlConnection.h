// One connection to the server's database, SQLite or PostgreSQL: the store's
// SQL is written once, with $1, $2 ... parameters, and runs on either.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using SqlParam = std::variant<std::int64_t, std::string>;

// Every value comes back as text (NULL as an empty string); the store asks
// for numbers with integer().
struct SqlRows {
    std::vector<std::vector<std::string>> rows;

    [[nodiscard]] bool empty() const { return rows.empty(); }
    [[nodiscard]] std::int64_t integer(std::size_t row, std::size_t column) const;
    [[nodiscard]] const std::string& text(std::size_t row, std::size_t column) const { return rows.at(row).at(column); }
};

class SqlError : public std::runtime_error {
  public:
    SqlError(const std::string& what, bool constraint) : std::runtime_error(what), constraint_(constraint) {}
    // A unique or other constraint refused the statement (a duplicate).
    [[nodiscard]] bool constraint() const { return constraint_; }

  private:
    bool constraint_;
};

class SqlConnection {
  public:
    enum class Dialect { Sqlite, Postgres };

    virtual ~SqlConnection() = default;
    [[nodiscard]] virtual Dialect dialect() const = 0;
    // Throws SqlError.
    virtual SqlRows query(std::string_view sql, const std::vector<SqlParam>& params = {}) = 0;
    // A write transaction: SQLite takes its write lock at once, so two
    // writers never deadlock upgrading a read.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

// Rolls back unless committed: an exception between begin and commit
// leaves the database as it was.
class SqlTransaction {
  public:
    explicit SqlTransaction(SqlConnection& connection) : connection_(connection) { connection_.begin(); }
    ~SqlTransaction()
    {
        if (!done_) {
            try {
                connection_.rollback();
            } catch (const SqlError&) {
                // The connection is gone: so is the transaction.
            }
        }
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    void commit()
    {
        connection_.commit();
        done_ = true;
    }

  private:
    SqlConnection& connection_;
    bool done_ = false;
};
