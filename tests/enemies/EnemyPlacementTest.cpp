// Entry and exit points by edge, the removal margin and the straight
// crossing, on a 320 x 180 field with a 20 x 30 enemy.
#include "enemies/EnemyPlacement.h"

#include <gtest/gtest.h>

namespace {

constexpr eng::Size kField{320, 180};
constexpr eng::Size kBox{20, 30};

struct CrossingCase {
    int positionTag;
    int offsetTag;
    eng::Vec2 start;
    eng::Vec2 exit;
    float rotation;
};

constexpr CrossingCase kCrossings[] = {
    {1, 50, {160, 180 + 15 + 10}, {160, -15 - 30}, 180},
    {2, 25, {80, -15 - 10}, {80, 180 + 15 + 30}, 0},
    {3, 50, {-10 - 10, 90}, {320 + 10 + 30, 90}, 90},
    {4, 10, {320 + 10 + 10, 18}, {-10 - 30, 18}, 270},
    {5, 50, {0, 0}, {0, 0}, 0},
    {0, 50, {0, 0}, {0, 0}, 0},
};

class StraightCrossingTest : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(StraightCrossingTest, StartExitAndRotationByEdge)
{
    const CrossingCase& c = GetParam();
    const EnemyPlacement::StraightCrossing got =
        EnemyPlacement::straightCrossing(c.positionTag, c.offsetTag, kField, kBox);
    EXPECT_FLOAT_EQ(got.start.x, c.start.x);
    EXPECT_FLOAT_EQ(got.start.y, c.start.y);
    EXPECT_FLOAT_EQ(got.exit.x, c.exit.x);
    EXPECT_FLOAT_EQ(got.exit.y, c.exit.y);
    EXPECT_FLOAT_EQ(got.rotation, c.rotation);
}

INSTANTIATE_TEST_SUITE_P(Edges, StraightCrossingTest, ::testing::ValuesIn(kCrossings));

TEST(EntryPointTest, GapCountsBoxHalvesMarginAndShiftAlongTheEdge)
{
    // A drill from the top stands a whole box and 10 points above the edge;
    // from the bottom it is shifted 10 points left and only half sunk.
    const auto top = EnemyPlacement::entryPoint(1, 50, kField, kBox, EdgeGap{2, 10, 0});
    ASSERT_TRUE(top);
    EXPECT_EQ(*top, (eng::Vec2{160, 180 + 30 + 10}));
    const auto bottom = EnemyPlacement::entryPoint(2, 50, kField, kBox, EdgeGap{1, 0, -10});
    ASSERT_TRUE(bottom);
    EXPECT_EQ(*bottom, (eng::Vec2{150, -15}));
    EXPECT_FALSE(EnemyPlacement::entryPoint(6, 50, kField, kBox, EdgeGap{}));
}

TEST(RemovalMarginTest, OutsideFromTheMarginOn)
{
    const eng::Size pad = EnemyPlacement::offScreenPadding(kBox);
    EXPECT_EQ(pad, (eng::Size{30, 35}));
    EXPECT_TRUE(EnemyPlacement::isOutside({-30, 90}, pad, kField));
    EXPECT_FALSE(EnemyPlacement::isOutside({-29.9f, 90}, pad, kField));
    EXPECT_TRUE(EnemyPlacement::isOutside({160, 180 + 35}, pad, kField));
    EXPECT_FALSE(EnemyPlacement::isOutside({160, 180 + 34.9f}, pad, kField));
    EXPECT_TRUE(EnemyPlacement::isOutside({350, 90}, pad, kField));
    EXPECT_TRUE(EnemyPlacement::isOutside({160, -35}, pad, kField));
    // A start 10 points beyond an edge is well inside the 20-point margin.
    const EnemyPlacement::StraightCrossing c = EnemyPlacement::straightCrossing(4, 50, kField, kBox);
    EXPECT_FALSE(EnemyPlacement::isOutside(c.start, pad, kField));
    EXPECT_TRUE(EnemyPlacement::isOutside(c.exit, pad, kField));
}

} // namespace
