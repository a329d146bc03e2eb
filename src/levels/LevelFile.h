// The level catalogue's text file (assets/levels.txt). A level starts at the
// left margin with "AREA-LEVEL BACKGROUND FIRST"; its entries follow
// on indented lines, separated by commas (see EntryNotation). Blank lines
// and lines starting with '#' are ignored.
//
// A level with any fault is left out and each fault is reported by line and
// column, so one typing error costs one level, never the game.
#pragma once

#include "levels/EntryNotation.h"

#include <string>
#include <string_view>
#include <vector>

struct LevelDefinition {
    int area = 0;
    int level = 0;
    std::string background;
    std::vector<LevelEntry> entries; // index 0 first; the stream never releases it
};

struct LevelFileError {
    int line = 0;   // from 1
    int column = 0; // from 1
    std::string message;
};

struct LevelFileContents {
    std::vector<LevelDefinition> levels; // area by area, level by level
    std::vector<LevelFileError> errors;  // in file order
};

class LevelFile {
  public:
    // Entry names are read with `kinds` (null: numbers only).
    static LevelFileContents parse(std::string_view text, EntryNotation::KindNamed kinds = nullptr);
    // "FILE:LINE:COLUMN: MESSAGE", the form editors jump to.
    static std::string describe(const std::string& fileName, const LevelFileError& error);
};
