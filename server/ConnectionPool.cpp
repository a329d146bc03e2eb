/*
 * Lends connections against a semaphore: acquire takes a permit, then an idle connection or a new
 * one, and the lease's destructor hands both back through giveBack.
 */
#include "ConnectionPool.h"

#include <algorithm>

ConnectionPool::ConnectionPool(Opener open, std::size_t size)
    : open_(std::move(open)), free_(static_cast<std::ptrdiff_t>(std::max<std::size_t>(size, 1)))
{
}

ConnectionPool::Lease::~Lease()
{
    if (pool_ != nullptr) pool_->giveBack(std::move(connection_));
}

ConnectionPool::Lease ConnectionPool::acquire()
{
    free_.acquire();
    {
        const std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    try {
        return Lease(*this, open_());
    } catch (...) {
        // No lease was made to return the permit, so without this each failed open would shrink
        // the pool for good.
        free_.release();
        throw;
    }
}

void ConnectionPool::giveBack(std::unique_ptr<SqlConnection> connection)
{
    if (connection != nullptr) {
        const std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    // Released for a discarded connection too, and after the push, so that a woken thread can find
    // the connection.
    free_.release();
}
