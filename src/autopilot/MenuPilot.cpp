#include "autopilot/MenuPilot.h"

#include "manager/GameRules.h"
#include "scenes/LevelProgress.h"
#include "scenes/LevelSelectLayer.h"

MenuPilot::LevelNumber MenuPilot::furthestOpenLevel()
{
    LevelNumber furthest;
    for (int area = 1; area <= GameRules::kAreas; ++area)
        for (int level = 1; level <= GameRules::kLevelsPerArea; ++level)
            if (LevelProgress::isOpen(area, level)) furthest = {area, level};
    return furthest;
}

std::string MenuPilot::levelSelectKey(int page, int focused, LevelNumber wanted)
{
    const int here = page * GameRules::kLevelsPerArea + focused;
    const int there = (wanted.area - 1) * GameRules::kLevelsPerArea + wanted.level;
    if (page == wanted.area - 1 && focused == wanted.level) return "Return";
    // Right and Left walk the open levels and turn the page past the last.
    return here < there ? "Right" : "Left";
}

std::string MenuPilot::keyFor(SceneTypes scene, const LevelSelectLayer* levelSelect, bool gameOverShown)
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
    case kGameScene:
        if (gameOverShown) key = "Return";
        break;
    default:
        break;
    }
    if (!key.empty()) framesSinceKey_ = 0;
    return key;
}
