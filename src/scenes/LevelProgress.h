// The stored progress through the 32 levels: the star rating of each level
// ("Area%i-%i", 0 = never completed, 1..3 stars) and which levels are open.
// Levels run in the order 1-1, 1-2, 1-3, 1-4, 2-1, ... 8-4; 1-1 is always
// open, and every other level opens once the one before it has a rating of
// at least one star.
#pragma once

struct LevelProgress {
    static constexpr int kMaxStars = 3;

    // The stored rating; a stored value outside 0..3 reads as 0.
    static int starsFor(int area, int level);
    static bool isOpen(int area, int level);
};
