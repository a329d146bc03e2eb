// What the desktop client and the page's client both read the same way: the
// board a run goes on, the entries of a board's answer and a list of
// verdicts (JSON from a server or a file, so any field may be missing or of
// another type).
#pragma once

#include "records/OnlineBoards.h"
#include "replay/Replay.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace boardanswers {

// Names have at most 12 characters (the server's rule); a longer one is cut.
inline constexpr std::size_t kNameLength = 12;

// "game" for a whole game, else "A-L" of the level it plays.
[[nodiscard]] std::string boardOf(const Replay& run);

// At most `most` entries of `list`; those whose key is `ownKey` are marked
// the player's own. Anything but an array of objects gives no entries.
[[nodiscard]] std::vector<BoardEntryView> entriesOf(const nlohmann::json& list, const std::string& ownKey,
                                                    std::size_t most);

// At most `most` verdicts of `list`, those without a board left out.
[[nodiscard]] std::vector<OnlineVerdict> verdictsOf(const nlohmann::json& list, std::size_t most);

} // namespace boardanswers
