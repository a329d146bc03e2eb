// One level entry as a designer writes it: "TYPE/POSITION/OFFSET/DELAY",
// optionally followed by " xN" for N identical entries in a row. TYPE is a
// kind's entry name (Scout, Astronaut, ShellShock, ...: the object factory's
// rows, handed in by the caller) or a plain number; the other three are
// integers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LevelEntry {
    int type = 0;
    int position = 0;
    int offset = 0;
    int delay = 0;
    bool operator==(const LevelEntry&) const = default;
};

// Why an item was refused, and where: `offset` counts characters from the
// start of the item.
struct EntryError {
    std::size_t offset = 0;
    std::string message;
};

class EntryNotation {
  public:
    // A repeat count above this is a typing error, not a level: it would
    // allocate gigabytes of entries.
    static constexpr int kMaxRepeat = 1000;

    // Which delays an item may end with: any number, or only those the entry
    // stream acts on (the first entry of a level is never released, so its
    // delay may be anything).
    enum class Delays { Any, Played };

    // The type number a kind's entry name stands for, or nothing for an
    // unknown name. Null: every name is unknown and only numbers are read.
    using KindNamed = std::optional<int> (*)(std::string_view name);

    // Appends the item's entries to `out`; on a malformed item appends
    // nothing and says why. Spaces around the item are allowed.
    static bool parseItem(std::string_view item, std::vector<LevelEntry>& out, EntryError& error,
                          Delays delays = Delays::Any, KindNamed kinds = nullptr);
    // Items separated by commas; malformed items (a repeat count outside
    // 1..1000 among them) are left out.
    static std::vector<LevelEntry> parseList(const std::string& list, KindNamed kinds = nullptr);
    // A delay the entry stream acts on: 0, -1 or one of the timed delays.
    static bool isPlayedDelay(int delay);
};
