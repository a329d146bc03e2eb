#include "autopilot/MenuPilot.h"

#include "manager/GameRules.h"
#include "manager/Progress.h"
#include "scenes/LevelSelectLayer.h"

MenuPilot::LevelNumber MenuPilot::furthestOpenLevel()
{
    const Progress progress;
    LevelNumber furthest;
    for (int area = 1; area <= GameRules::kAreas; ++area)
        for (int level = 1; level <= GameRules::kLevelsPerArea; ++level)
            if (progress.isOpen(area, level)) furthest = {area, level};
    return furthest;
}

std::string MenuPilot::levelSelectKey(int page, int focused, LevelNumber wanted)
{
    // Right and Left turn the page once the highlight meets the page's edge.
    if (page != wanted.area - 1) return page < wanted.area - 1 ? "Right" : "Left";
    if (focused == wanted.level) return "Return";
    // The arrows move in space: the four levels of a page stand in two rows,
    // 1 and 2 above 3 and 4, so change row first, then column.
    const int row = (focused - 1) / 2;
    const int wantedRow = (wanted.level - 1) / 2;
    if (focused >= 1 && row != wantedRow) return row < wantedRow ? "Down" : "Up";
    return focused < wanted.level ? "Right" : "Left";
}

std::string MenuPilot::keyFor(SceneTypes scene, const LevelSelectLayer* levelSelect)
{
    if (++framesSinceKey_ < kFramesBetweenKeys) return {};
    std::string key;
    switch (scene) {
    case kStoryScene:
    case kTitleScene:
        key = "Return";
        break;
    case kLevelSelectScene:
        if (levelSelect != nullptr) {
            key = levelSelectKey(levelSelect->getCurrentPage(), levelSelect->getFocusedLevel(), furthestOpenLevel());
        }
        break;
    default:
        break;
    }
    if (!key.empty()) framesSinceKey_ = 0;
    return key;
}
