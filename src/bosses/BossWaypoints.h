// The 5 x 5 grid of points a boss flies between. Computed once, on arrival,
// from the play field and the boss's own bounding box so that the whole boss
// stays on screen at every point: columns hw, W/2 - dx, W/2, W/2 + dx, W - hw
// and rows (top to bottom) H - hh, H/2 + dy, H/2, hh + dy, hh, in integer
// arithmetic (W, H, hw = half box width, hh = half box height truncated;
// dx = (W - hw - W/2) / 2, dy = (H - 2 hh) / 4).
#pragma once

#include "core/Geometry.h"

#include <array>

// Row 0 is the top row, column 0 the left column.
struct Waypoint {
    int row = 0;
    int column = 0;
};

struct BossWaypoints {
    static constexpr int kSide = 5;

    std::array<eng::Vec2, kSide * kSide> points{}; // row-major

    static BossWaypoints compute(eng::Size screen, eng::Size box);
    // The point of (row, column); rows and columns outside 0..4 are clamped.
    eng::Vec2 at(Waypoint w) const;
};
