/*
 * Maps scene identifiers to the functions that build the scenes. install() registers build() with
 * GameManager as a callback; build() then scans the constant table and calls the matching row's
 * function, so a scene is made only when its identifier is asked for.
 */
#include "app/SceneTable.h"

#include "level/GameScene.h"
#include "manager/GameManager.h"
#include "scenes/EndingScene.h"
#include "scenes/HowToPlayScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/OptionsScene.h"
#include "scenes/RecordsScene.h"
#include "scenes/ReplaysScene.h"
#include "scenes/StoryScene.h"
#include "scenes/TitleScene.h"

namespace SceneTable {

namespace {

struct SceneRow {
    SceneTypes id;
    // A plain function pointer, so the table can be constexpr: lambdas without captures convert to
    // it. Each lambda spells out the base return type because the pointer type must match exactly.
    eng::RefPtr<eng::Scene> (*build)();
};

constexpr SceneRow kSceneTable[] = {
    {kLoadingScene, []() -> eng::RefPtr<eng::Scene> { return LoadingScene::scene(); }},
    {kStoryScene, []() -> eng::RefPtr<eng::Scene> { return StoryScene::scene(); }},
    {kTitleScene, []() -> eng::RefPtr<eng::Scene> { return TitleScene::scene(); }},
    {kLevelSelectScene, []() -> eng::RefPtr<eng::Scene> { return LevelSelectScene::scene(); }},
    {kGameScene, []() -> eng::RefPtr<eng::Scene> { return GameScene::scene(); }},
    {kEndingScene, []() -> eng::RefPtr<eng::Scene> { return EndingScene::scene(); }},
    {kRecordsScene, []() -> eng::RefPtr<eng::Scene> { return RecordsScene::scene(); }},
    {kReplaysScene, []() -> eng::RefPtr<eng::Scene> { return ReplaysScene::scene(); }},
    {kOptionsScene, []() -> eng::RefPtr<eng::Scene> { return OptionsScene::scene(); }},
    {kHowToPlayScene, []() -> eng::RefPtr<eng::Scene> { return HowToPlayScene::scene(); }},
};

} // namespace

eng::RefPtr<eng::Scene> build(SceneTypes id)
{
    // Rows are matched by id, not by position, so their order need not follow the enum.
    for (const SceneRow& row : kSceneTable) {
        if (row.id == id) return row.build();
    }
    return nullptr;
}

void install() { GameManager::sharedGameManager()->setSceneBuilder(&build); }

} // namespace SceneTable
