// The music, planet picture and name picture of each area: the level-start
// banner shows them, and the level select shows the same pictures per page.
#pragma once

struct AreaBanner {
    const char* music;
    const char* planet;
    const char* title;
};

// Area 1..8; null outside that range.
const AreaBanner* areaBannerFor(int area);
