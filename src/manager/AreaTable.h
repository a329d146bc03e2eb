// What sets the areas apart, one row per area in play order: the area's
// music and the pictures of its level-start banner and level-select page,
// whether its boss level's picture stands on the bottom edge, and what the
// asset generator paints for its sky and its card in the ending. The
// number of areas is the number of rows; each area's levels are the rows of
// the level catalogue (assets/levels.txt). Plain data without includes of
// the game, so that the generator reads the same rows.
#pragma once

#include <iterator>

struct AreaRow {
    const char* world;        // the generator's name for the area's world ("moon", "belt", ...)
    const char* pictureStem;  // its level pictures are "<stem>-1.png" and on
    const char* music;        // the track of its levels
    const char* bannerPlanet; // the planet of the level-start banner and the level-select page
    const char* bannerTitle;  // the area's name
    bool bossPictureFixed;    // the boss level's picture stands on the bottom edge instead of scrolling
};

namespace AreaTable {

inline constexpr AreaRow kRows[] = {
    {"moon", "Moon", "bgm_area1.mp4", "Moon-3.png", "Level-Title-Moon.png", true},
    {"mars", "Mars", "bgm_area2.mp4", "Mars-3.png", "Level-Title-Mars.png", true},
    // The belt's boss level and the last one scroll like any other level.
    {"belt", "Asteroid-Belt", "bgm_area3.mp4", "Asteroid-Belt-3B.png", "Level-Title-Asteroid-Belt.png", false},
    {"jupiter", "Jupiter", "bgm_area4.mp4", "Jupiter-3.png", "Level-Title-Jupiter.png", true},
    {"saturn", "Saturn", "bgm_area5.mp4", "Saturn-3.png", "Level-Title-Saturn.png", true},
    {"uranus", "Uranus", "bgm_area6.mp4", "Uranus-3.png", "Level-Title-Uranus.png", true},
    {"neptune", "Neptune", "bgm_area7.mp4", "Neptune-3.png", "Level-Title-Neptune.png", true},
    {"beyond", "Beyond", "bgm_area8.mp4", "Beyond-3.png", "Level-Title-Beyond.png", false},
};

inline constexpr int kCount = int(std::size(kRows));

// The row of area 1..kCount; null outside.
constexpr const AreaRow* find(int area) { return area >= 1 && area <= kCount ? &kRows[area - 1] : nullptr; }

} // namespace AreaTable
