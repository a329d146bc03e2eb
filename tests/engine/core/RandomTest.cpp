/*
 * Checks the shared random generator behind eng::arc4random. Each test seeds the one instance
 * first, since its state outlives a test, then compares batches collected by draw.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

std::vector<std::uint32_t> draw(int n)
{
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(eng::arc4random());
    return out;
}

} // namespace

TEST(Random, FixedSeedReplaysTheSameSequence)
{
    eng::Random::instance().seed(1234);
    const auto first = draw(1000);
    eng::Random::instance().seed(1234);
    EXPECT_EQ(draw(1000), first);
    eng::Random::instance().seed(1235);
    EXPECT_NE(draw(1000), first);
}

TEST(Random, SeedsFromTheSystemDiffer)
{
    eng::Random::instance().seedFromSystem();
    const auto a = draw(4);
    eng::Random::instance().seedFromSystem();
    EXPECT_NE(draw(4), a);
}

// The game reduces values with masks and remainders: low and high bits
// must both vary, even from seed 0.
TEST(Random, LowAndHighBitsCoverTheirRange)
{
    eng::Random::instance().seed(0);
    std::set<std::uint32_t> low, high;
    for (std::uint32_t r : draw(2000)) {
        // The mask keeps the lowest four bits and the shift by 28 the highest four, so each set
        // can hold at most 16 values.
        low.insert(r & 15u);
        high.insert(r >> 28);
    }
    EXPECT_EQ(low.size(), 16u);
    EXPECT_EQ(high.size(), 16u);
}
