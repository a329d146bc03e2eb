/*
 * Works out the columns and rows of the flight grid once and looks points up by waypoint.
 */
#include "bosses/BossWaypoints.h"

#include <algorithm>

BossWaypoints BossWaypoints::compute(eng::Size screen, eng::Size box)
{
    // For a 320 x 480 screen and a 64 x 64 box, hw and hh are 32, dx is 64 and dy is 104: columns
    // 32, 96, 160, 224, 288 and rows 448, 344, 240, 136, 32.
    const int w = int(screen.width);
    const int h = int(screen.height);
    const int hw = int(box.width / 2);
    const int hh = int(box.height / 2);
    const int dx = (w - hw - w / 2) / 2;
    const int dy = (h - 2 * hh) / 4;
    const std::array<int, kSide> columns{hw, w / 2 - dx, w / 2, w / 2 + dx, w - hw};
    const std::array<int, kSide> rows{h - hh, h / 2 + dy, h / 2, hh + dy, hh};

    BossWaypoints grid;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            grid.points[std::size_t(r * kSide + c)] = {float(columns[std::size_t(c)]), float(rows[std::size_t(r)])};
    return grid;
}

eng::Vec2 BossWaypoints::at(Waypoint w) const
{
    const int r = std::clamp(w.row, 0, kSide - 1);
    const int c = std::clamp(w.column, 0, kSide - 1);
    return points[std::size_t(r * kSide + c)];
}
