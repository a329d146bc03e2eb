/*
 * Keeps a ranked table of games, one set of bests per level and a list of unlocked achievements,
 * and turns them into a property list and back. Entering asks first and changes second: enterGame
 * relies on placeFor and enterLevel on compare, so a question foretells what entering would do on
 * the same state. fromPlist filters what it reads and rebuilds the table and the achievements
 * through enterGame and unlock, so a loaded object obeys the same rules as one filled by play.
 */
#include "records/Records.h"

#include "records/Achievements.h"
#include "records/PlayerName.h"

#include <algorithm>

namespace {

using eng::PlistValue;

// A date as the records write it: YYYY-MM-DD; anything else reads as none.
std::string dateOrEmpty(const std::string& text)
{
    // The length test comes first so that positions 4 and 7 exist. Only the form counts, not the
    // calendar: 2024-02-31 passes, 2024-2-31 does not.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return {};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return {};
    }
    return text;
}

// A replay reference is a bare file name in the data folder, never a path.
std::string fileNameOrEmpty(const std::string& text)
{
    // The two dot names consist of allowed characters, so the loop below would let them through
    // although they name folders. Slashes are left to the loop.
    if (text.empty() || text.size() > 64 || text == "." || text == "..") return {};
    for (const char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) return {};
    }
    return text;
}

bool namesLevel(int area, int level)
{
    return area >= 1 && area <= GameRules::kAreas && level >= 1 && level <= GameRules::kLevelsPerArea;
}

} // namespace

// Areas lie one after another in levels_. With four levels to an area, area 2 level 3 gives 1 * 4
// + 2 = 6; a pair outside the grid gives -1, which must be tested before it indexes anything.
int Records::levelIndex(int area, int level)
{
    return namesLevel(area, level) ? (area - 1) * GameRules::kLevelsPerArea + (level - 1) : -1;
}

std::optional<std::size_t> Records::placeFor(long long score) const
{
    // A game that scored nothing is no record.
    if (score <= 0) return std::nullopt;
    // Below every entry with the same score or more: the earlier game stays first.
    const auto at =
        std::find_if(games_.begin(), games_.end(), [score](const GameRecord& g) { return g.score < score; });
    // games_ is sorted highest first, so the first lower score marks the place: 700 against 900,
    // 700, 300 lands at 2. With no lower score the place equals the table's size, which is free at
    // the end or, in a full table, one past the last.
    const auto place = std::size_t(at - games_.begin());
    if (place >= kTableSize) return std::nullopt;
    return place;
}

std::optional<std::size_t> Records::enterGame(GameRecord game)
{
    const std::optional<std::size_t> place = placeFor(game.score);
    if (!place) return std::nullopt;
    // The place was found on the unchanged table and lies below kTableSize, so the cut after the
    // insertion can drop the old last entry but not the new one.
    games_.insert(games_.begin() + std::ptrdiff_t(*place), std::move(game));
    if (games_.size() > kTableSize) games_.resize(kTableSize);
    return place;
}

LevelImprovement Records::compare(int area, int level, const LevelResult& result) const
{
    const LevelBest* best = this->level(area, level);
    if (best == nullptr || result.stars < 1) return {};
    LevelImprovement better;
    // The first clear of a level is a best in every way it was measured.
    const bool first = best->bestStars == 0;
    // A stored 0 in bestStars marks a level never cleared, so even a first clear with score 0
    // counts. Frames of 0 mean no time: such a result cannot improve the time, and a stored 0
    // gives way to the first time measured. After the first clear, equal values are no
    // improvement.
    better.score = first || result.score > best->bestScore;
    better.stars = result.stars > best->bestStars;
    better.time = result.frames > 0 && (best->fastestFrames == 0 || result.frames < best->fastestFrames);
    return better;
}

LevelImprovement Records::enterLevel(int area, int level, const LevelResult& result, const std::string& date)
{
    const LevelImprovement better = compare(area, level, result);
    if (!better.any()) return better;
    // any() holds only after compare found the level, so the index here cannot be -1.
    LevelBest& best = levels_[std::size_t(levelIndex(area, level))];
    if (better.score) best.bestScore = result.score;
    if (better.stars) best.bestStars = result.stars;
    if (better.time) best.fastestFrames = result.frames;
    // Date and replay belong to the latest result that improved something, while score, stars and
    // time may come from different runs. A result without a replay leaves the older link in place.
    best.date = date;
    if (!result.replay.empty()) best.replay = result.replay;
    return better;
}

std::vector<std::string> Records::replayFiles() const
{
    std::vector<std::string> files;
    const auto add = [&files](const std::string& file) {
        if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    };
    for (const GameRecord& game : games_)
        add(game.replay);
    for (const LevelBest& best : levels_)
        add(best.replay);
    return files;
}

bool Records::dropReplays(const std::function<bool(const std::string& file)>& gone)
{
    bool dropped = false;
    const auto drop = [&](std::string& file) {
        // The callback is asked per link, not per file, so a file named by two entries is asked
        // about twice. The entry itself stays; only its link is emptied.
        if (file.empty() || !gone(file)) return;
        file.clear();
        dropped = true;
    };
    for (GameRecord& game : games_)
        drop(game.replay);
    for (LevelBest& best : levels_)
        drop(best.replay);
    return dropped;
}

const LevelBest* Records::level(int area, int level) const
{
    const int index = levelIndex(area, level);
    return index < 0 ? nullptr : &levels_[std::size_t(index)];
}

bool Records::unlock(const std::string& id, const std::string& date)
{
    // A second unlock is refused, so the first date stands; fromPlist leans on this for an
    // identifier listed twice.
    if (Achievements::find(id) == nullptr || achievement(id) != nullptr) return false;
    achievements_.push_back({id, date});
    return true;
}

const AchievementRecord* Records::achievement(const std::string& id) const
{
    const auto at = std::find_if(achievements_.begin(), achievements_.end(),
                                 [&id](const AchievementRecord& a) { return a.id == id; });
    // Points into the vector: an unlock that adds an entry may move the storage and leave the
    // pointer dangling.
    return at == achievements_.end() ? nullptr : &*at;
}

bool Records::setPlayerName(const std::string& name)
{
    if (PlayerName::check(name) != PlayerName::Verdict::Accepted) return false;
    playerName_ = name;
    return true;
}

PlistValue Records::toPlist() const
{
    PlistValue root = PlistValue::makeDictionary();
    root.set("Version", PlistValue::makeInteger(1));
    root.set("PlayerName", PlistValue::makeString(playerName_));
    root.set("NameAsked", PlistValue::makeBoolean(nameAsked_));
    root.set("GameStars", PlistValue::makeInteger(gameStars_));
    PlistValue games = PlistValue::makeArray();
    for (const GameRecord& g : games_) {
        games.push(PlistValue::makeDictionary({
            {"Name", PlistValue::makeString(g.name)},
            {"Score", PlistValue::makeInteger(g.score)},
            {"Area", PlistValue::makeInteger(g.area)},
            {"Level", PlistValue::makeInteger(g.level)},
            {"Stars", PlistValue::makeInteger(g.stars)},
            {"Date", PlistValue::makeString(g.date)},
            {"Ending", PlistValue::makeBoolean(g.ending)},
            {"Replay", PlistValue::makeString(g.replay)},
        }));
    }
    root.set("Games", std::move(games));
    PlistValue levels = PlistValue::makeDictionary();
    for (int area = 1; area <= GameRules::kAreas; ++area) {
        for (int lv = 1; lv <= GameRules::kLevelsPerArea; ++lv) {
            const LevelBest& best = *level(area, lv);
            // Left out rather than written as zeros; fromPlist treats a level with 0 stars the
            // same way.
            if (best.bestStars == 0) continue;
            levels.set(std::to_string(area) + "-" + std::to_string(lv),
                       PlistValue::makeDictionary({
                           {"Score", PlistValue::makeInteger(best.bestScore)},
                           {"Stars", PlistValue::makeInteger(best.bestStars)},
                           {"Frames", PlistValue::makeInteger(best.fastestFrames)},
                           {"Date", PlistValue::makeString(best.date)},
                           {"Replay", PlistValue::makeString(best.replay)},
                       }));
        }
    }
    root.set("Levels", std::move(levels));
    PlistValue unlocked = PlistValue::makeArray();
    for (const AchievementRecord& a : achievements_) {
        unlocked.push(PlistValue::makeDictionary({
            {"Id", PlistValue::makeString(a.id)},
            {"Date", PlistValue::makeString(a.date)},
        }));
    }
    root.set("Achievements", std::move(unlocked));
    return root;
}

Records Records::fromPlist(const PlistValue& root)
{
    Records records;
    records.playerName_ = PlayerName::orDefault(root["PlayerName"].asString());
    records.nameAsked_ = root["NameAsked"].asBool();
    // Clamped while still 64 bits wide: narrowing first would turn 4294967301 into 5.
    records.gameStars_ = int(std::clamp<std::int64_t>(root["GameStars"].asInt(), 0, 3 * kLevels));
    for (const PlistValue& item : root["Games"].items()) {
        GameRecord g;
        g.name = PlayerName::orDefault(item["Name"].asString());
        g.score = std::max<std::int64_t>(0, item["Score"].asInt());
        g.area = int(item["Area"].asInt());
        g.level = int(item["Level"].asInt());
        if (!namesLevel(g.area, g.level)) continue;
        g.stars = int(std::clamp<std::int64_t>(item["Stars"].asInt(), 0, 3 * kLevels));
        g.date = dateOrEmpty(item["Date"].asString());
        g.ending = item["Ending"].asBool();
        g.replay = fileNameOrEmpty(item["Replay"].asString());
        // Re-entered in order, so a file out of order or too long is mended.
        records.enterGame(std::move(g));
    }
    for (int area = 1; area <= GameRules::kAreas; ++area) {
        for (int lv = 1; lv <= GameRules::kLevelsPerArea; ++lv) {
            const PlistValue& item = root["Levels"][std::to_string(area) + "-" + std::to_string(lv)];
            const auto stars = int(std::clamp<std::int64_t>(item["Stars"].asInt(), 0, 3));
            // Skipping keeps the whole slot at its defaults, so 0 stars never comes with a score,
            // time, date or replay read from the file.
            if (stars == 0) continue;
            LevelBest& best = records.levels_[std::size_t(levelIndex(area, lv))];
            best.bestStars = stars;
            best.bestScore = std::max<std::int64_t>(0, item["Score"].asInt());
            best.fastestFrames = int(std::clamp<std::int64_t>(item["Frames"].asInt(), 0, 1 << 30));
            best.date = dateOrEmpty(item["Date"].asString());
            best.replay = fileNameOrEmpty(item["Replay"].asString());
        }
    }
    // A malformed date is emptied but the achievement still counts; unlock drops unknown and
    // repeated identifiers.
    for (const PlistValue& item : root["Achievements"].items())
        records.unlock(item["Id"].asString(), dateOrEmpty(item["Date"].asString()));
    return records;
}
