// The play field and its whole-number magnification for a window size.
//
// The game draws a small play field (in points) and magnifies every scene by
// an integer scale to fill the window. Known device sizes come from a fixed
// table, matched exactly; every other window gets the largest scale that
// still leaves a play field of at least 240 x 160 points, and the field is
// then held to at most 342 x 200 points (the widest and tallest shapes the
// layouts are made for). Field x scale may exceed the window by a few pixels:
// scenes are anchored at the bottom-left corner, so the surplus falls off the
// right and top edges; a window wider or taller than the held field shows an
// empty margin there instead.
#pragma once

#include "core/Geometry.h"

struct DisplayMetrics {
    int scale = 1;
    eng::Size playField; // points

    static constexpr eng::Size kMinPlayField{240, 160};
    static constexpr eng::Size kMaxPlayField{342, 200};

    // windowPixels: the drawable size as the director reports it.
    static DisplayMetrics forWindow(eng::Size windowPixels);
};
