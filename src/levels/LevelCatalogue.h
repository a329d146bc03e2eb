// The 32 levels as data: each level's class name, background picture and
// entry list, in the order 1-1 ... 8-4. An entry list is written as
// "type/position/offset/delay" items separated by commas, with "xN" after an
// item for N identical items in a row; index 0 is kept apart because the
// entry stream never releases it.
#pragma once

#include <span>
#include <string>
#include <vector>

struct LevelEntry {
    int type = 0;
    int position = 0;
    int offset = 0;
    int delay = 0;
    bool operator==(const LevelEntry&) const = default;
};

struct LevelDefinition {
    int area = 0;
    int level = 0;
    const char* className = "";
    const char* background = "";
    const char* indexZero = ""; // the entry at index 0
    const char* released = "";  // the entries from index 1 on
};

class LevelCatalogue {
  public:
    static constexpr int kAreas = 8;
    static constexpr int kLevelsPerArea = 4;

    static std::span<const LevelDefinition> definitions();
    // Null outside 1..8 x 1..4.
    static const LevelDefinition* find(int area, int level);
    // Every entry, index 0 first.
    static std::vector<LevelEntry> entries(const LevelDefinition& definition);
    // The entries as the level's texts "%i|%i|%i|%i", index 0 first.
    static std::vector<std::string> entryTexts(const LevelDefinition& definition);
    // Items of the list notation; malformed items are left out.
    static std::vector<LevelEntry> parseList(const std::string& list);
};
