#include "TopPages.h"

TopPages::Page& TopPages::page(const Key& key)
{
    // Any week can be asked for: the pages kept stay few.
    constexpr std::size_t kept = 256;
    if (pages_.size() >= kept && !pages_.contains(key)) {
        for (auto it = pages_.begin(); it != pages_.end();)
            it = it->second.making ? std::next(it) : pages_.erase(it);
    }
    return pages_[key];
}

std::string TopPages::get(const std::string& board, std::int64_t week, std::int64_t nowMs, const Make& make)
{
    const Key key{board, week};
    std::unique_lock lock(mutex_);
    std::uint64_t changes = 0;
    for (;;) {
        // Looked up again after every wait: another caller may have
        // dropped the page to make room.
        Page& p = page(key);
        if (p.valid && (nowMs - p.madeMs < maxAgeMs_ || p.making)) return p.body;
        if (!p.making) {
            p.making = true;
            changes = p.changes;
            break;
        }
        made_.wait(lock);
    }
    lock.unlock();
    std::string body;
    try {
        body = make();
    } catch (...) {
        lock.lock();
        page(key).making = false;
        made_.notify_all();
        throw;
    }
    lock.lock();
    Page& p = page(key);
    p.making = false;
    // A run listed while the page was made may be missing from it: this
    // caller gets the page, the next one makes it again.
    if (p.changes == changes) {
        p.body = body;
        p.madeMs = nowMs;
        p.valid = true;
    }
    made_.notify_all();
    return body;
}

void TopPages::invalidate(const std::string& board)
{
    const std::lock_guard lock(mutex_);
    for (auto& [key, p] : pages_) {
        if (key.first != board) continue;
        p.valid = false;
        ++p.changes;
    }
}
