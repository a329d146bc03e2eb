// A fresh, real database for one test: an SQLite file in a temporary folder,
// or a new database on the PostgreSQL that tests/server/with-postgres.sh
// started (ASTRO_TEST_PGHOST, ASTRO_TEST_PGUSER); without it the PostgreSQL
// cases are skipped.
#pragma once

#include "ConnectionPool.h"
#include "PostgresConnection.h"
#include "Schema.h"
#include "SqliteConnection.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

// Gives one test a database of its own on either backend and takes it away afterwards. The
// constructor makes a temporary folder and, for PostgreSQL, creates a database there through the
// server's "postgres" database; the destructor removes both. A test checks REQUIRE_DATABASE first,
// then takes single connections from open(), migrated ones from pool(), or passes
// serverArguments() to a server that is to use the same data.
enum class Backend { Sqlite, Postgres };

inline const char* backendName(Backend b) { return b == Backend::Sqlite ? "Sqlite" : "Postgres"; }

class TestDatabase {
  public:
    explicit TestDatabase(Backend backend) : backend_(backend)
    {
        // mkdtemp writes the real name over the X's, so the pattern must be a writable string; an
        // empty folder_ marks failure and keeps the destructor from deleting.
        std::string pattern = (std::filesystem::temp_directory_path() / "astro-server-test-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
        if (backend == Backend::Postgres) {
            const char* host = std::getenv("ASTRO_TEST_PGHOST");
            const char* user = std::getenv("ASTRO_TEST_PGUSER");
            // Leaves available_ false and name_ empty: the test is skipped and the destructor has
            // no database to drop.
            if (host == nullptr || user == nullptr) return;
            host_ = host;
            user_ = user;
            // Only lower-case letters, digits and underscores, so the name can stand unquoted in
            // the SQL.
            name_ = "astro_test_" + std::to_string(::getpid()) + "_" + std::to_string(std::random_device{}());
            PostgresConnection admin(url("postgres"));
            admin.query("CREATE DATABASE " + name_, {});
        }
        available_ = true;
    }
    ~TestDatabase()
    {
        // The pool's connections must close before their database is dropped and their folder
        // deleted; as a member it would outlive this body.
        pool_.reset();
        if (!name_.empty()) {
            try {
                PostgresConnection admin(url("postgres"));
                // FORCE ends sessions that are still connected, which would otherwise make
                // PostgreSQL refuse the drop.
                admin.query("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)", {});
            } catch (const SqlError&) {
            }
        }
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    [[nodiscard]] bool available() const { return available_; }
    [[nodiscard]] Backend backend() const { return backend_; }
    [[nodiscard]] const std::string& folder() const { return folder_; }
    // What astrorescue-server is started with to use this database.
    [[nodiscard]] std::vector<std::string> serverArguments() const
    {
        if (backend_ == Backend::Sqlite) return {"--data", folder_};
        return {"--database", url(name_)};
    }

    [[nodiscard]] std::unique_ptr<SqlConnection> open() const
    {
        if (backend_ == Backend::Sqlite)
            return std::make_unique<SqliteConnection>((std::filesystem::path(folder_) / "leaderboard.sqlite").string());
        return std::make_unique<PostgresConnection>(url(name_));
    }

    // A migrated database's pool.
    ConnectionPool& pool()
    {
        // The first call builds and migrates, later ones return the same pool.
        if (!pool_) {
            pool_ = std::make_unique<ConnectionPool>([this] { return open(); }, 8);
            auto db = pool_->acquire();
            Schema::migrate(*db);
        }
        return *pool_;
    }

  private:
    [[nodiscard]] std::string url(const std::string& database) const
    {
        return "postgresql://" + user_ + "@/" + database + "?host=" + host_;
    }

    Backend backend_;
    bool available_ = false;
    std::string folder_;
    std::string host_;
    std::string user_;
    std::string name_;
    std::unique_ptr<ConnectionPool> pool_;
};

// GTEST_SKIP returns from the function it stands in, so this belongs in the test body itself, not
// in a helper.
#define REQUIRE_DATABASE(db)                                                                                           \
    if (!(db).available()) GTEST_SKIP() << "no PostgreSQL for the tests (run tests/server/with-postgres.sh)"
