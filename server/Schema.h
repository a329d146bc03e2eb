// The database's tables, as a numbered list of migrations that both SQLite
// and PostgreSQL run: a database records the last one applied, and a newer
// server applies the rest in order when it starts.
#pragma once

#include "SqlConnection.h"

class Schema {
  public:
    // The number of the last migration this server knows.
    static int latestVersion();
    // Brings the database up to latestVersion() in one transaction; throws
    // SqlError, or std::runtime_error when the database is newer than this
    // server (it refuses to run against tables it does not know).
    static void migrate(SqlConnection& connection);
    // The version the database is at (0: empty).
    static int version(SqlConnection& connection);
};
