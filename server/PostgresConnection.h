// A connection to a shared PostgreSQL database (postgresql://... URL), for
// sites where several server and worker processes use one database.
#pragma once

#include "SqlConnection.h"

#include <memory>
#include <string>

class PostgresConnection : public SqlConnection {
  public:
    // Throws SqlError when the database cannot be reached.
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    [[nodiscard]] Dialect dialect() const override { return Dialect::Postgres; }
    SqlRows query(std::string_view sql, const std::vector<SqlParam>& params) override;
    void begin() override;
    void commit() override;
    void rollback() override;

  private:
    struct Session; // the libpqxx connection, and its transaction between begin and commit
    std::unique_ptr<Session> session_;
};
