#include "RateLimiter.h"

#include <gtest/gtest.h>

namespace {

TEST(RateLimiterTest, ABurstIsAllowedThenTheRateWithARetryTime)
{
    RateLimiter limiter(2, 5); // 2 per second, 5 at once
    int retry = 0;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(limiter.allow("a", 1000, retry)) << i;
    EXPECT_FALSE(limiter.allow("a", 1000, retry));
    EXPECT_EQ(retry, 1);
    // Another client has its own bucket.
    EXPECT_TRUE(limiter.allow("b", 1000, retry));
    // Half a second later one token is back, and only one.
    EXPECT_TRUE(limiter.allow("a", 1500, retry));
    EXPECT_FALSE(limiter.allow("a", 1500, retry));
    // A long pause refills up to the burst, no more.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(limiter.allow("a", 100000, retry)) << i;
    EXPECT_FALSE(limiter.allow("a", 100000, retry));
}

TEST(RateLimiterTest, ASlowRateSaysHowLongToWait)
{
    RateLimiter limiter(0.1, 1); // one request per 10 s
    int retry = 0;
    EXPECT_TRUE(limiter.allow("a", 0, retry));
    EXPECT_FALSE(limiter.allow("a", 0, retry));
    EXPECT_EQ(retry, 10);
}

} // namespace
