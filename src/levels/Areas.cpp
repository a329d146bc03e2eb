/*
 * Turns an area and level number into a new object of the matching level class, through a table of
 * creation functions indexed by both numbers.
 */
#include "levels/Areas.h"

#include "manager/GameRules.h"

#include <array>

namespace {

// Each class's create() returns a pointer to its own type; this wrapper converts it to GameLevel,
// so that all 32 functions fit one array.
template <class T> eng::RefPtr<GameLevel> makeLevel() { return T::create(); }

using LevelFactory = eng::RefPtr<GameLevel> (*)();

// In catalogue order: area by area, level by level.
constexpr std::array<LevelFactory, 32> kFactories = {
    &makeLevel<Area1_1>, &makeLevel<Area1_2>, &makeLevel<Area1_3>, &makeLevel<Area1_4>, &makeLevel<Area2_1>,
    &makeLevel<Area2_2>, &makeLevel<Area2_3>, &makeLevel<Area2_4>, &makeLevel<Area3_1>, &makeLevel<Area3_2>,
    &makeLevel<Area3_3>, &makeLevel<Area3_4>, &makeLevel<Area4_1>, &makeLevel<Area4_2>, &makeLevel<Area4_3>,
    &makeLevel<Area4_4>, &makeLevel<Area5_1>, &makeLevel<Area5_2>, &makeLevel<Area5_3>, &makeLevel<Area5_4>,
    &makeLevel<Area6_1>, &makeLevel<Area6_2>, &makeLevel<Area6_3>, &makeLevel<Area6_4>, &makeLevel<Area7_1>,
    &makeLevel<Area7_2>, &makeLevel<Area7_3>, &makeLevel<Area7_4>, &makeLevel<Area8_1>, &makeLevel<Area8_2>,
    &makeLevel<Area8_3>, &makeLevel<Area8_4>,
};

} // namespace

eng::RefPtr<GameLevel> createAreaLevel(int area, int level)
{
    if (area < 1 || area > GameRules::kAreas || level < 1 || level > GameRules::kLevelsPerArea) {
        return nullptr;
    }
    // The range check above must come first, since this index is not checked by the array. With
    // four levels per area, 2-3 gives (2 - 1) * 4 + 2 = 6, the seventh factory, Area2_3.
    return kFactories[std::size_t((area - 1) * GameRules::kLevelsPerArea + (level - 1))]();
}
