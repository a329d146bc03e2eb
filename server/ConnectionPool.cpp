#include "ConnectionPool.h"

ConnectionPool::ConnectionPool(Opener open, std::size_t size) : open_(std::move(open)), size_(size == 0 ? 1 : size) {}

ConnectionPool::Lease::~Lease()
{
    if (pool_ != nullptr) pool_->giveBack(std::move(connection_));
}

ConnectionPool::Lease ConnectionPool::acquire()
{
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return out_ < size_; });
    ++out_;
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    lock.unlock();
    try {
        return Lease(*this, open_());
    } catch (...) {
        giveBack(nullptr);
        throw;
    }
}

void ConnectionPool::giveBack(std::unique_ptr<SqlConnection> connection)
{
    {
        const std::lock_guard lock(mutex_);
        --out_;
        if (connection != nullptr) idle_.push_back(std::move(connection));
    }
    returned_.notify_one();
}
