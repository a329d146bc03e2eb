/*
 * Reads star ratings from the user store on each call and derives from them which levels are open.
 */
#include "scenes/LevelProgress.h"

#include "data/UserStore.h"
#include "manager/GameRules.h"

#include <string>

int LevelProgress::starsFor(int area, int level)
{
    const int stars = eng::UserStore::instance().getInt("Area" + std::to_string(area) + "-" + std::to_string(level));
    return stars >= 0 && stars <= kMaxStars ? stars : 0;
}

bool LevelProgress::isOpen(int area, int level)
{
    if (area < 1 || area > GameRules::kAreas || level < 1 || level > GameRules::kLevelsPerArea) return false;
    if (area == 1 && level == 1) return true;
    // The first level of an area looks back one area: 3-1 needs 2-4, while 3-2 needs 3-1.
    const int previousArea = level == 1 ? area - 1 : area;
    const int previousLevel = level == 1 ? GameRules::kLevelsPerArea : level - 1;
    return starsFor(previousArea, previousLevel) >= 1;
}
