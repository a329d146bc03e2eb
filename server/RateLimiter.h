// Token buckets by name (a player's key, a client's address): each holds up
// to `burst` requests and refills at `perSecond`. Buckets that have filled up
// again are forgotten, so the table stays as small as the recent clients.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
  public:
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    // True (and one token taken) when `who` may make a request at `nowMs`;
    // otherwise false and `retryAfterSeconds` says when it may.
    bool allow(const std::string& who, std::int64_t nowMs, int& retryAfterSeconds);

  private:
    struct Bucket {
        double tokens = 0;
        std::int64_t updatedMs = 0;
    };
    void forgetFullBuckets(std::int64_t nowMs);

    double perSecond_;
    double burst_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::int64_t lastSweepMs_ = 0;
    std::mutex mutex_;
};
