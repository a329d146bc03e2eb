/*
 * Finds an area's music and pictures in a constant table and returns a pointer into it, which the
 * caller must not free.
 */
#include "ui/AreaBanner.h"

#include <iterator>

namespace {

// Row 0 is area 1, so the rows have to stay in area order.
constexpr AreaBanner kAreaBanners[] = {
    {"bgm_area1.mp4", "Moon-3.png", "Level-Title-Moon.png"},
    {"bgm_area2.mp4", "Mars-3.png", "Level-Title-Mars.png"},
    {"bgm_area3.mp4", "Asteroid-Belt-3B.png", "Level-Title-Asteroid-Belt.png"},
    {"bgm_area4.mp4", "Jupiter-3.png", "Level-Title-Jupiter.png"},
    {"bgm_area5.mp4", "Saturn-3.png", "Level-Title-Saturn.png"},
    {"bgm_area6.mp4", "Uranus-3.png", "Level-Title-Uranus.png"},
    {"bgm_area7.mp4", "Neptune-3.png", "Level-Title-Neptune.png"},
    {"bgm_area8.mp4", "Beyond-3.png", "Level-Title-Beyond.png"},
};

} // namespace

const AreaBanner* areaBannerFor(int area)
{
    // Area 1 gives row 0 and area 8 row 7; 0 and 9 give null. The upper limit follows the table's
    // length.
    return area >= 1 && area <= int(std::size(kAreaBanners)) ? &kAreaBanners[area - 1] : nullptr;
}
