// A bounded set of open database connections shared by the request threads:
// a thread borrows one for a request and hands it back; when all are out,
// the next request waits for one. The count of free connections is a
// semaphore: with a condition variable, hundreds of request threads handing
// connections back queued on its internal lock and were served one at a
// time. (Handing each connection to the longest waiter instead kept the
// connections idle until that thread ran: half the reads per second.)
#pragma once

#include "SqlConnection.h"

#include <functional>
#include <memory>
#include <mutex>
#include <semaphore>
#include <vector>

class ConnectionPool {
  public:
    using Opener = std::function<std::unique_ptr<SqlConnection>()>;

    ConnectionPool(Opener open, std::size_t size);

    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : pool_(&pool), connection_(std::move(connection))
        {
        }
        ~Lease();
        Lease(Lease&& other) noexcept : pool_(other.pool_), connection_(std::move(other.connection_))
        {
            other.pool_ = nullptr;
        }
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection& operator*() const { return *connection_; }
        SqlConnection* operator->() const { return connection_.get(); }
        // A connection that failed mid-use is closed instead of returned.
        void discard() { connection_.reset(); }

      private:
        ConnectionPool* pool_;
        std::unique_ptr<SqlConnection> connection_;
    };

    // Throws SqlError when a new connection cannot be opened.
    Lease acquire();
    // A connection of its own, outside the pool (a worker that holds one
    // for as long as it runs).
    std::unique_ptr<SqlConnection> open() const { return open_(); }

  private:
    void giveBack(std::unique_ptr<SqlConnection> connection);

    Opener open_;
    std::counting_semaphore<> free_; // connections not lent out, open or not
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    std::mutex mutex_;
};
