// The embedded database: one file in the data folder, in WAL mode so that
// readers never wait for the writer.
#pragma once

#include "SqlConnection.h"

#include <string>

struct sqlite3;

class SqliteConnection : public SqlConnection {
  public:
    // Throws SqlError when the file cannot be opened.
    explicit SqliteConnection(const std::string& file);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    [[nodiscard]] Dialect dialect() const override { return Dialect::Sqlite; }
    SqlRows query(std::string_view sql, const std::vector<SqlParam>& params) override;
    void begin() override;
    void commit() override;
    void rollback() override;

  private:
    sqlite3* db_ = nullptr;
};
