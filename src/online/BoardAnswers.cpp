/*
 * Turns parsed JSON into board entries and verdicts, and names the board a run belongs to. Both
 * readers go through the list in its own order, take each field by name through jsonfields and
 * stop once enough items are kept; a list that is no array gives an empty result.
 */
#include "online/BoardAnswers.h"

#include "records/JsonFields.h"

namespace boardanswers {

std::string boardOf(const Replay& run)
{
    if (run.kind == Replay::Kind::Game || run.segments.empty()) return "game";
    // The first segment alone decides: area 2, level 3 gives "2-3".
    const ReplayLevelStart& start = run.segments.front().start;
    return std::to_string(start.area) + "-" + std::to_string(start.level);
}

std::vector<BoardEntryView> entriesOf(const nlohmann::json& list, const std::string& ownKey, std::size_t most)
{
    std::vector<BoardEntryView> entries;
    if (!list.is_array()) return entries;
    for (const nlohmann::json& e : list) {
        // Counts kept entries, so skipped items do not use up the limit.
        if (entries.size() == most) break;
        if (!e.is_object()) continue;
        BoardEntryView entry;
        entry.rank = int(jsonfields::number(e, "rank"));
        entry.name = jsonfields::text(e, "name");
        if (entry.name.size() > kNameLength) entry.name.resize(kNameLength);
        entry.key = jsonfields::text(e, "key");
        entry.run = jsonfields::number(e, "run");
        entry.score = jsonfields::number(e, "score");
        entry.stars = int(jsonfields::number(e, "stars"));
        entry.levels = int(jsonfields::number(e, "levels"));
        entry.gameMs = jsonfields::number(e, "gameMs");
        entry.reachedEnding = jsonfields::flag(e, "reachedEnding");
        // With no own key nothing is marked, even an entry whose key is empty too.
        entry.mine = !ownKey.empty() && entry.key == ownKey;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<OnlineVerdict> verdictsOf(const nlohmann::json& list, std::size_t most)
{
    std::vector<OnlineVerdict> verdicts;
    if (!list.is_array()) return verdicts;
    for (const nlohmann::json& v : list) {
        if (verdicts.size() == most) break;
        OnlineVerdict verdict;
        verdict.board = jsonfields::text(v, "board");
        verdict.accepted = jsonfields::flag(v, "accepted");
        verdict.score = jsonfields::number(v, "score");
        verdict.stars = int(jsonfields::number(v, "stars"));
        verdict.reason = jsonfields::text(v, "reason");
        verdict.atMs = jsonfields::number(v, "atMs");
        // Left out here, after reading, so it does not count towards `most`.
        if (!verdict.board.empty()) verdicts.push_back(std::move(verdict));
    }
    return verdicts;
}

} // namespace boardanswers
