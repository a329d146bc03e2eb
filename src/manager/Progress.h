// The player's progress kept in the store: the star rating of each of the
// 32 levels and which levels are open, the restart point a new launch or a
// pause-menu restart returns to, whether a game is in progress, and the
// flags that rate the level being played.
//
// Levels run in the order 1-1, 1-2, 1-3, 1-4, 2-1, ... 8-4; 1-1 is always
// open, and every other level opens once the one before it has a rating of
// at least one star. A stored value that is out of range reads as the
// first-start value, so a damaged or tampered save can neither open levels
// nor resume into a level that does not exist. Writes stay in memory until
// save() hands them to the store's writer.
#pragma once

#include "manager/GameRules.h"

#include "data/UserStore.h"

#include <optional>

// Where a game continues: the start of a level, with the score and spare
// lives the player had there.
struct RestartPoint {
    int area = 1;
    int level = 1;
    int score = 0;
    int lives = GameRules::kStartingLives;
};

class Progress {
  public:
    static constexpr int kMaxStars = 3;

    explicit Progress(eng::UserStore& store = eng::UserStore::instance()) : store_(store) {}

    // 0 = never completed, 1..3 stars; a stored value outside 0..3 reads as 0.
    [[nodiscard]] int stars(int area, int level) const;
    void setStars(int area, int level, int stars);
    // False for anything that names no level.
    [[nodiscard]] bool isOpen(int area, int level) const;

    // The point as stored, lives outside 0..9 read as the start lives.
    [[nodiscard]] RestartPoint restartPoint() const;
    void setRestartPoint(const RestartPoint& point);
    // Moves the restart point to another level, keeping its score and lives.
    void setRestartLevel(int area, int level);
    // The restart point when a game was left in progress and the point
    // names one of the 32 levels; nothing otherwise.
    [[nodiscard]] std::optional<RestartPoint> gameToResume() const;

    // True when no game is in progress (nothing to resume on the next launch).
    [[nodiscard]] bool isGameOver() const;
    void setGameOver(bool over);

    // The level being played: clears every flag at its start; the death of
    // the ship and the rescue of all its astronauts are marked as they happen.
    void clearLevelFlags();
    void markDeath();
    [[nodiscard]] bool diedInLevel() const;
    void markAllRescued();
    [[nodiscard]] bool rescuedAll() const;

    // Hands the values to the writer thread without waiting.
    void save();

  private:
    static bool namesLevel(int area, int level);

    eng::UserStore& store_;
};
