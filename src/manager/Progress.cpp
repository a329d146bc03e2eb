/*
 * Maps level progress onto named values in the store and keeps no copy, so each getter reads what
 * the store holds at that moment. Setters write their arguments unchecked; range checks sit on the
 * reading side, where isOpen() builds on stars() and gameToResume() on restartPoint().
 */
#include "manager/Progress.h"

#include "manager/StoreKeys.h"

int Progress::stars(int area, int level) const
{
    const int stars = store_.getInt(storekeys::stars(area, level));
    return stars >= 0 && stars <= kMaxStars ? stars : 0;
}

void Progress::setStars(int area, int level, int stars) { store_.setInt(storekeys::stars(area, level), stars); }

bool Progress::namesLevel(int area, int level)
{
    return area >= 1 && area <= GameRules::kAreas && level >= 1 && level <= GameRules::kLevelsPerArea;
}

bool Progress::isOpen(int area, int level) const
{
    // Rejecting unknown levels first means the predecessor worked out below is a real level too.
    if (!namesLevel(area, level)) return false;
    if (area == 1 && level == 1) return true;
    // The first level of an area follows the last one of the area before: with four levels an
    // area, 3-1 depends on 2-4, while 3-2 depends on 3-1. Level 1-1 has already returned, so the
    // area cannot drop to 0 here.
    const int previousArea = level == 1 ? area - 1 : area;
    const int previousLevel = level == 1 ? GameRules::kLevelsPerArea : level - 1;
    return stars(previousArea, previousLevel) >= 1;
}

RestartPoint Progress::restartPoint() const
{
    RestartPoint point;
    point.area = store_.getInt(storekeys::kRestoreArea);
    point.level = store_.getInt(storekeys::kRestoreLevel);
    point.score = store_.getInt(storekeys::kRestoreScore);
    const int lives = store_.getInt(storekeys::kRestoreLives);
    // Lives out of range leave the default of RestartPoint in place. Area, level and score pass
    // through unchecked; gameToResume() tests the first two.
    if (lives >= 0 && lives <= GameRules::kMaxLives) point.lives = lives;
    return point;
}

void Progress::setRestartPoint(const RestartPoint& point)
{
    setRestartLevel(point.area, point.level);
    store_.setInt(storekeys::kRestoreScore, point.score);
    store_.setInt(storekeys::kRestoreLives, point.lives);
}

void Progress::setRestartLevel(int area, int level)
{
    store_.setInt(storekeys::kRestoreArea, area);
    store_.setInt(storekeys::kRestoreLevel, level);
}

std::optional<RestartPoint> Progress::gameToResume() const
{
    if (isGameOver()) return std::nullopt;
    const RestartPoint point = restartPoint();
    if (!namesLevel(point.area, point.level)) return std::nullopt;
    return point;
}

bool Progress::isGameOver() const { return store_.getBool(storekeys::kGameOver); }

void Progress::setGameOver(bool over) { store_.setBool(storekeys::kGameOver, over); }

void Progress::clearLevelFlags()
{
    for (const char* flag :
         {storekeys::kLevelDeath, storekeys::kLevelSavedAll, storekeys::kLevelCompleted, storekeys::kLevelCode})
        store_.setBool(flag, false);
}

void Progress::markDeath() { store_.setBool(storekeys::kLevelDeath, true); }

bool Progress::diedInLevel() const { return store_.getBool(storekeys::kLevelDeath); }

void Progress::markAllRescued() { store_.setBool(storekeys::kLevelSavedAll, true); }

bool Progress::rescuedAll() const { return store_.getBool(storekeys::kLevelSavedAll); }

void Progress::save() { store_.flushInBackground(); }
