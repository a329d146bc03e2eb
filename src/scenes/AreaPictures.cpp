/*
 * Looks up the title and planet picture names of an area in a fixed table, whose rows must stay in
 * the order of the area numbers.
 */
#include "scenes/AreaPictures.h"

#include <iterator>

namespace {

constexpr AreaPictures kAreas[] = {
    {"Level-Title-Moon.png", "Moon-3.png"},
    {"Level-Title-Mars.png", "Mars-3.png"},
    {"Level-Title-Asteroid-Belt.png", "Asteroid-Belt-3B.png"},
    {"Level-Title-Jupiter.png", "Jupiter-3.png"},
    {"Level-Title-Saturn.png", "Saturn-3.png"},
    {"Level-Title-Uranus.png", "Uranus-3.png"},
    {"Level-Title-Neptune.png", "Neptune-3.png"},
    {"Level-Title-Beyond.png", "Beyond-3.png"},
};

} // namespace

const AreaPictures* areaPicturesFor(int area)
{
    // Area 1 reads row 0 and area 8 row 7.
    return area >= 1 && area <= int(std::size(kAreas)) ? &kAreas[area - 1] : nullptr;
}
