// The 5 x 5 grid: integer arithmetic on the play field and the boss's box.
#include "bosses/BossWaypoints.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct GridCase {
    eng::Size screen;
    eng::Size box;
    std::array<float, 5> columns;
    std::array<float, 5> rows; // top to bottom
};

TEST(BossWaypoints, ColumnsAndRowsKeepTheWholeBoxOnScreen)
{
    const GridCase cases[] = {
        // W 480, H 320, hw 32, hh 32: dx = (480 - 32 - 240) / 2 = 104, dy = (320 - 64) / 4 = 64.
        {{480, 320}, {64, 64}, {32, 136, 240, 344, 448}, {288, 224, 160, 96, 32}},
        // Fractions truncate: W 481, H 321, hw 51, hh 32: dx = (481 - 51 - 240) / 2 = 95,
        // dy = (321 - 64) / 4 = 64.
        {{481.9f, 321.5f}, {102.6f, 65}, {51, 145, 240, 335, 430}, {289, 224, 160, 96, 32}},
        // A box wider than the field: dx = (100 - 71 - 50) / 2 = -10, truncated toward zero.
        {{100, 100}, {142.4f, 20}, {71, 60, 50, 40, 29}, {90, 70, 50, 30, 10}},
    };
    for (const GridCase& c : cases) {
        const BossWaypoints grid = BossWaypoints::compute(c.screen, c.box);
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 5; ++col) {
                const eng::Vec2 p = grid.at({r, col});
                EXPECT_EQ(p.x, c.columns[std::size_t(col)]) << c.screen.width << " (" << r << "," << col << ")";
                EXPECT_EQ(p.y, c.rows[std::size_t(r)]) << c.screen.width << " (" << r << "," << col << ")";
            }
    }
}

TEST(BossWaypoints, OutOfRangeIndicesAreClampedToTheEdgeOfTheGrid)
{
    const BossWaypoints grid = BossWaypoints::compute({480, 320}, {64, 64});
    EXPECT_EQ(grid.at({-1, 7}), grid.at({0, 4}));
    EXPECT_EQ(grid.at({9, -3}), grid.at({4, 0}));
}

} // namespace
