// The name picture and planet picture of each area, as the level-start
// banner shows them.
#pragma once

struct AreaPictures {
    const char* title;
    const char* planet;
};

// Area 1..8; null outside that range.
const AreaPictures* areaPicturesFor(int area);
