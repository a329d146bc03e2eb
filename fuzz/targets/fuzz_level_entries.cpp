// The level entry list notation on any bytes: no fault, and the entries it
// keeps, written out again, read back as the same entries.
#include "FuzzSupport.h"

#include "levels/EntryNotation.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<LevelEntry> entries = EntryNotation::parseList(std::string(fuzz::asText(data, size)));
    std::string written;
    for (const LevelEntry& e : entries) {
        if (!written.empty()) written += ", ";
        written += std::to_string(e.type) + "/" + std::to_string(e.position) + "/" + std::to_string(e.offset) + "/" +
                   std::to_string(e.delay);
    }
    fuzz::require(EntryNotation::parseList(written) == entries);
    return 0;
}
