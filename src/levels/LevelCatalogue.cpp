/*
 * Loads the level file on first use and answers every later question from memory. All lookups go
 * through one loader, which hands the text to LevelFile together with the object factory's name
 * lookup and keeps the levels that parsed without fault. The pointers and spans returned refer to
 * that stored list, which is not replaced once loaded.
 */
#include "levels/LevelCatalogue.h"

#include "data/FileUtils.h"
#include "level/ObjectFactory.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Read once, when the file is first found; until then every call looks again,
// so asking before the platform has set the search paths loses nothing.
const std::vector<LevelDefinition>& loadedLevels()
{
    // Being empty means "not loaded yet", which differs from a loaded file that holds no usable
    // level: the latter is kept and not read again.
    static std::optional<std::vector<LevelDefinition>> levels;
    static bool missingReported = false;
    if (levels) return *levels;
    const eng::FileUtils& files = eng::FileUtils::instance();
    const std::optional<std::string> text = files.readText(LevelCatalogue::kFileName);
    if (!text) {
        // With no search paths set, a missing file is expected and passes silently. After that it
        // is reported once, although each call tries again.
        if (!missingReported && !files.getSearchPaths().empty()) {
            std::fprintf(stderr, "%s: not found: no levels\n", LevelCatalogue::kFileName);
            missingReported = true;
        }
        // The function returns a reference, so the empty answer needs an object that outlives the
        // call.
        static const std::vector<LevelDefinition> kNone;
        return kNone;
    }
    LevelFileContents contents = LevelFile::parse(*text, &ObjectFactory::typeNamed);
    const std::string path = files.fullPathForFilename(LevelCatalogue::kFileName);
    for (const LevelFileError& error : contents.errors) {
        std::fprintf(stderr, "%s; the level is left out\n", LevelFile::describe(path, error).c_str());
    }
    // From here on the early return above is taken, which is also what keeps the faults from being
    // printed again.
    levels = std::move(contents.levels);
    return *levels;
}

} // namespace

std::span<const LevelDefinition> LevelCatalogue::definitions() { return loadedLevels(); }

const LevelDefinition* LevelCatalogue::find(int area, int level)
{
    const std::vector<LevelDefinition>& levels = loadedLevels();
    const auto it = std::find_if(levels.begin(), levels.end(),
                                 [=](const LevelDefinition& d) { return d.area == area && d.level == level; });
    return it == levels.end() ? nullptr : &*it;
}

// The given level need not exist itself, as the search takes the first one that lies later. After
// 2-4 comes 3-1, or 3-2 if the file has no valid 3-1. This works only because LevelFile sorts the
// levels by area and number.
const LevelDefinition* LevelCatalogue::after(int area, int level)
{
    const std::vector<LevelDefinition>& levels = loadedLevels();
    // The file's levels are kept in play order.
    const auto it = std::find_if(levels.begin(), levels.end(), [=](const LevelDefinition& d) {
        return d.area > area || (d.area == area && d.level > level);
    });
    return it == levels.end() ? nullptr : &*it;
}

// Returns a copy, so the caller may change it without touching the catalogue.
std::vector<LevelEntry> LevelCatalogue::entries(const LevelDefinition& definition) { return definition.entries; }
