/*
 * Turns the game's hooks into saved records. A level passes through levelStarted, which notes its
 * starting score and time, then levelCleared, which forecasts the news and leaves a pending
 * result, then submitScore, which enters that result. Whether a result is pending decides if a
 * score belongs to a level or to a finished game. Access to the records goes through follow(), so
 * they match the store's current folder.
 */
#include "records/RecordKeeper.h"

#include "manager/GameRules.h"

#include <cmath>
#include <cstdio>
#include <ctime>

std::string RecordKeeper::today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) return {};
    char text[40];
    // The modulo holds the year to four digits, which keeps the YYYY-MM-DD shape.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", (local.tm_year + 1900) % 10000, local.tm_mon + 1, local.tm_mday);
    return text;
}

void RecordKeeper::reset()
{
    // The replay watcher is start-up wiring and stays.
    dateSource_ = nullptr;
    file_.reset();
    records_ = Records();
    pending_.reset();
    levelStartScore_ = 0;
    levelStartTime_.reset();
    lastGamePlace_.reset();
    newUnlocks_.clear();
    runReplay_.clear();
}

// The store may be opened in another folder (a test, the simulator's
// --store): the records go with it.
void RecordKeeper::follow()
{
    eng::UserStore& store = eng::UserStore::instance();
    // While the file still follows the store, the records in memory stay as they are; otherwise
    // they are replaced by what the new folder holds.
    if (file_ && file_->followsStore(store)) return;
    file_.emplace(store);
    records_ = file_->load();
}

Records& RecordKeeper::records()
{
    follow();
    return records_;
}

bool RecordKeeper::save()
{
    follow();
    return file_->save(records_);
}

void RecordKeeper::levelStarted(long long score, double gameTime)
{
    levelStartScore_ = score;
    levelStartTime_ = gameTime;
    // A result left over from an earlier level must not be entered by the next score hook.
    pending_.reset();
    lastGamePlace_.reset();
}

LevelNews RecordKeeper::levelCleared(int area, int level, int stars, long long finalScore, double gameTime)
{
    LevelResult result;
    result.stars = stars;
    result.score = std::max(0LL, finalScore - levelStartScore_);
    // Seconds become 1/60 s steps: 12.5 s gives 750. The minimum is 1 because 0 stands for "not
    // timed", which is also what stays when no start was noted.
    if (levelStartTime_) result.frames = std::max(1, int(std::lround((gameTime - *levelStartTime_) * 60.0)));
    pending_ = Cleared{area, level, result};
    LevelNews news;
    // Compared before anything is entered, so the news is measured against the old bests;
    // submitScore does the entering later.
    news.best = records().compare(area, level, result);
    if (area == GameRules::kAreas && level == GameRules::kLevelsPerArea)
        news.gamePlace = records().placeFor(finalScore);
    return news;
}

void RecordKeeper::submitScore(const GameState& game)
{
    Records& kept = records();
    GameRecord entry;
    entry.name = kept.playerName();
    entry.score = game.currentScore;
    entry.area = game.currentAreaA;
    entry.level = game.currentAreaB;
    entry.date = date();
    entry.replay = runReplay_;
    if (pending_) {
        LevelResult result = pending_->result;
        result.replay = levelReplayFile(runReplay_, pending_->area, pending_->level);
        // What the tally really counted, should it differ from its forecast.
        result.score = std::max(0LL, game.currentScore - levelStartScore_);
        // The level goes in before the game's stars are read, so a game that ends here counts its
        // last level too.
        kept.enterLevel(pending_->area, pending_->level, result, entry.date);
        kept.addGameStars(result.stars);
        // Worked out before the reset below, which destroys the pending result.
        const bool last = pending_->area == GameRules::kAreas && pending_->level == GameRules::kLevelsPerArea;
        pending_.reset();
        // After any other level the game goes on, so only the level is saved and the prepared game
        // entry is dropped. The last level falls through and enters the game as well, marked as
        // having reached the ending.
        if (!last) {
            save();
            return;
        }
        entry.ending = true;
    }
    entry.stars = kept.gameStars();
    lastGamePlace_ = kept.enterGame(std::move(entry));
    // The star count starts again from here; it was copied into the entry above.
    kept.clearGame();
    save();
}

std::string RecordKeeper::levelReplayFile(const std::string& runFile, int area, int level)
{
    static constexpr std::string_view kExtension = ".replay";
    // A name without the extension, or with nothing before it, gives an empty result, which
    // entries read as "no replay".
    if (runFile.size() <= kExtension.size() || !runFile.ends_with(kExtension)) return {};
    std::string file = runFile.substr(0, runFile.size() - kExtension.size());
    file += '-';
    file += std::to_string(area);
    file += '-';
    file += std::to_string(level);
    file += kExtension;
    return file;
}

void RecordKeeper::gameReset()
{
    // With no stars to forget, the file is not written.
    if (records().gameStars() == 0) return;
    records().clearGame();
    save();
}

bool RecordKeeper::unlock(const std::string& id)
{
    if (!records().unlock(id, date())) return false;
    newUnlocks_.push_back(id);
    save();
    return true;
}

std::vector<std::string> RecordKeeper::takeNewUnlocks()
{
    std::vector<std::string> taken;
    // The swap empties the member, so each unlock is handed out once.
    taken.swap(newUnlocks_);
    return taken;
}

bool RecordKeeper::wantsName() const
{
    const Records& kept = records();
    if (kept.nameAsked()) return false;
    // One finished game is enough; failing that, any level with stars counts, since 0 stars means
    // never cleared.
    if (!kept.games().empty()) return true;
    for (int area = 1; area <= GameRules::kAreas; ++area) {
        for (int level = 1; level <= GameRules::kLevelsPerArea; ++level) {
            if (kept.level(area, level)->bestStars > 0) return true;
        }
    }
    return false;
}
