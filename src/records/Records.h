// The player's records: the ten best whole games, each level's best score,
// best stars and shortest clear, the achievements unlocked (once, with the
// day), the player's name and whether it was asked for, and the stars of the
// game in progress. Plain rules over plain data; RecordsFile keeps it.
//
// The table is ordered by score, highest first; a game that only equals an
// entry goes below it, so the earlier one keeps its place. A game that would
// come eleventh is not entered, nor one that scored nothing.
#pragma once

#include "manager/GameRules.h"
#include "records/RecordEntries.h"

#include "data/PlistValue.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Records {
  public:
    static constexpr std::size_t kTableSize = 10;
    static constexpr int kLevels = GameRules::kAreas * GameRules::kLevelsPerArea;

    // The place (0 = first) the game would take in the table, or nothing.
    [[nodiscard]] std::optional<std::size_t> placeFor(long long score) const;
    // Enters the game where placeFor says; returns that place.
    std::optional<std::size_t> enterGame(GameRecord game);
    [[nodiscard]] const std::vector<GameRecord>& games() const { return games_; }

    // What the result would improve on the level's bests (nothing for a
    // level that does not exist).
    [[nodiscard]] LevelImprovement compare(int area, int level, const LevelResult& result) const;
    // Keeps what the result improves; `date` marks the change.
    LevelImprovement enterLevel(int area, int level, const LevelResult& result, const std::string& date);
    // Null for a level that does not exist.
    [[nodiscard]] const LevelBest* level(int area, int level) const;

    // False when the identifier is unknown or already unlocked.
    bool unlock(const std::string& id, const std::string& date);
    [[nodiscard]] const AchievementRecord* achievement(const std::string& id) const;
    [[nodiscard]] const std::vector<AchievementRecord>& achievements() const { return achievements_; }

    [[nodiscard]] const std::string& playerName() const { return playerName_; }
    // False (and nothing kept) for a name outside the rules.
    bool setPlayerName(const std::string& name);
    // The player was offered the name entry once; it is not offered again.
    [[nodiscard]] bool nameAsked() const { return nameAsked_; }
    void setNameAsked() { nameAsked_ = true; }

    // Stars won in the game being played, for its table entry.
    [[nodiscard]] int gameStars() const { return gameStars_; }
    void addGameStars(int stars) { gameStars_ += stars; }
    void clearGame() { gameStars_ = 0; }

    // The replay files the entries name, each once.
    [[nodiscard]] std::vector<std::string> replayFiles() const;
    // Forgets every link to a replay file `gone` says is gone; true when one was.
    bool dropReplays(const std::function<bool(const std::string& file)>& gone);

    [[nodiscard]] eng::PlistValue toPlist() const;
    // Reads what toPlist wrote; entries that make no sense are left out, so a
    // hand-edited file cannot put a bad name or an impossible level on screen.
    static Records fromPlist(const eng::PlistValue& root);

  private:
    static int levelIndex(int area, int level);

    std::vector<GameRecord> games_;
    std::array<LevelBest, kLevels> levels_{};
    std::vector<AchievementRecord> achievements_;
    std::string playerName_ = "PILOT";
    bool nameAsked_ = false;
    int gameStars_ = 0;
};
