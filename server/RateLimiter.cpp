/*
 * Gives each caller a bucket of tokens that refills with time up to the burst size; a request
 * costs one token, and one mutex guards all buckets.
 */
#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

bool RateLimiter::allow(const std::string& who, std::int64_t nowMs, int& retryAfterSeconds)
{
    const std::lock_guard lock(mutex_);
    if (nowMs - lastSweepMs_ > 60000) forgetFullBuckets(nowMs);
    auto [it, added] = buckets_.try_emplace(who, Bucket{burst_, nowMs});
    Bucket& bucket = it->second;
    if (!added) {
        // A clock set back counts as no time passed.
        const double elapsed = static_cast<double>(std::max<std::int64_t>(0, nowMs - bucket.updatedMs)) / 1000.0;
        bucket.tokens = std::min(burst_, bucket.tokens + elapsed * perSecond_);
        bucket.updatedMs = nowMs;
    }
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return true;
    }
    // At 2 tokens a second an empty bucket needs 0.5 seconds, reported as 1.
    retryAfterSeconds = std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) / perSecond_)));
    return false;
}

void RateLimiter::forgetFullBuckets(std::int64_t nowMs)
{
    lastSweepMs_ = nowMs;
    // A full bucket equals a newly made one, so dropping it changes no answer.
    std::erase_if(buckets_, [&](const auto& entry) {
        const double elapsed = static_cast<double>(nowMs - entry.second.updatedMs) / 1000.0;
        return entry.second.tokens + elapsed * perSecond_ >= burst_;
    });
}
