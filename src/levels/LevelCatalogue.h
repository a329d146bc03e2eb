// The levels as data: each level's area and number, background picture and
// entry list, in play order (1-1 ... 8-4), read from the data file levels.txt
// (see LevelFile, with the object factory's entry names) through the asset
// search paths the first time they are asked for. A level the file leaves out, or gets wrong, is missing here:
// find() answers null for it.
#pragma once

#include "levels/LevelFile.h"

#include <span>
#include <string>
#include <vector>

class LevelCatalogue {
  public:
    static constexpr const char* kFileName = "levels.txt";

    // Empty while the file cannot be found (it is looked for again on the
    // next call); its faults are reported on standard error once.
    static std::span<const LevelDefinition> definitions();
    // Null outside 1..8 x 1..4 and for a level the file left out.
    static const LevelDefinition* find(int area, int level);
    // The level played after (area, level): the next one in play order that
    // the file holds, the first of the next area after a boss level; null
    // after the last.
    static const LevelDefinition* after(int area, int level);
    // Every entry, index 0 first.
    static std::vector<LevelEntry> entries(const LevelDefinition& definition);
};
