// The embedded database: one file in the data folder, in WAL mode so that
// readers never wait for the writer.
#pragma once

#include "SqlConnection.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

class SqliteConnection : public SqlConnection {
  public:
    // Throws SqlError when the file cannot be opened. Connections of one
    // process that share `writeLock` take turns to write on it: SQLite makes
    // a writer that finds the file locked sleep and try again, which under
    // load costs far more than waiting on a mutex.
    explicit SqliteConnection(const std::string& file, std::shared_ptr<std::mutex> writeLock = nullptr);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    [[nodiscard]] Dialect dialect() const override { return Dialect::Sqlite; }
    SqlRows query(std::string_view sql, const std::vector<SqlParam>& params) override;
    void begin() override;
    void commit() override;
    void rollback() override;

  private:
    // The statement for `sql`, compiled once per connection and kept.
    sqlite3_stmt* statement(std::string_view sql);

    sqlite3* db_ = nullptr;
    // Compiled statements by their SQL: compiling costs as much as running
    // most of the server's queries.
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::shared_ptr<std::mutex> writeLock_;
    std::unique_lock<std::mutex> writing_; // held from begin to commit
};
