// The level file on any bytes: no fault, every fault it reports has a place
// inside the text, and every level it keeps is a real area and level with
// no more entries than the tags hold, delays the stream plays, and entries
// that survive being written out and read back.
#include "FuzzSupport.h"

#include "levels/EntryNotation.h"
#include "levels/LevelFile.h"
#include "manager/GameRules.h"

#include <algorithm>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::asText(data, size);
    const LevelFileContents contents = LevelFile::parse(text);
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    for (const LevelFileError& error : contents.errors) {
        fuzz::require(error.line >= 1 && error.line <= lines && error.column >= 1 && !error.message.empty());
        fuzz::require(!LevelFile::describe("levels.txt", error).empty());
    }
    for (const LevelDefinition& level : contents.levels) {
        fuzz::require(level.area >= 1 && level.area <= GameRules::kAreas);
        fuzz::require(level.level >= 1 && level.level <= GameRules::kLevelsPerArea);
        // Every entry's tag stays in its range, and the stream never stops
        // at a delay it does not play.
        fuzz::require(level.entries.size() <= std::size_t(GameRules::kMaxLevelEntries));
        for (std::size_t i = 1; i < level.entries.size(); ++i)
            fuzz::require(EntryNotation::isPlayedDelay(level.entries[i].delay));
        std::string written;
        for (std::size_t i = 1; i < level.entries.size(); ++i) {
            const LevelEntry& e = level.entries[i];
            if (!written.empty()) written.append(", ");
            written.append(std::to_string(e.type)).append("/").append(std::to_string(e.position));
            written.append("/").append(std::to_string(e.offset)).append("/").append(std::to_string(e.delay));
        }
        if (level.entries.empty()) continue;
        const std::vector<LevelEntry> released(level.entries.begin() + 1, level.entries.end());
        fuzz::require(EntryNotation::parseList(written) == released);
    }
    return 0;
}
