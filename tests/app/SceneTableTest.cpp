// The scene table: every identifier builds its own scene, and the manager
// switches scenes only through the table it was handed.
#include "support/GameTestFixture.h"

#include "app/SceneTable.h"
#include "level/GameScene.h"
#include "scenes/EndingScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/StoryScene.h"
#include "scenes/TitleScene.h"

namespace {

using SceneTableTest = GameTestFixture;

// A null scene gives false, as dynamic_cast of a null pointer is null; a class derived from T
// would pass too.
template <class T> bool is(const eng::RefPtr<eng::Scene>& scene) { return dynamic_cast<T*>(scene.get()) != nullptr; }

TEST_F(SceneTableTest, EachIdentifierBuildsItsScene)
{
    struct Case {
        SceneTypes id;
        bool (*check)(const eng::RefPtr<eng::Scene>&);
    };
    const Case cases[] = {
        {kLoadingScene, &is<LoadingScene>},         {kStoryScene, &is<StoryScene>}, {kTitleScene, &is<TitleScene>},
        {kLevelSelectScene, &is<LevelSelectScene>}, {kGameScene, &is<GameScene>},   {kEndingScene, &is<EndingScene>},
    };
    for (const Case& c : cases) {
        const eng::RefPtr<eng::Scene> scene = SceneTable::build(c.id);
        ASSERT_NE(scene, nullptr) << c.id;
        EXPECT_TRUE(c.check(scene)) << c.id;
    }
    EXPECT_EQ(SceneTable::build(kNoSceneUninitialized), nullptr);
    // A number cast to the type gets the same answer as the identifier that stands for no scene:
    // null, not some default scene.
    EXPECT_EQ(SceneTable::build(SceneTypes(999)), nullptr);
}

TEST_F(SceneTableTest, WithoutATableTheRunningSceneStays)
{
    GameManager* manager = GameManager::sharedGameManager();
    manager->runSceneWithID(kTitleScene);
    runSteps(1);
    eng::Scene* title = eng::Director::instance().getRunningScene();
    // This also rules out a null running scene; without it the last comparison could pass with
    // null on both sides.
    ASSERT_NE(dynamic_cast<TitleScene*>(title), nullptr);

    // The table goes only after the title is running, because the first switch needs it.
    manager->setSceneBuilder(nullptr);
    manager->runSceneWithID(kLevelSelectScene);
    runSteps(1);
    // Comparing pointers asks for the very same object, so a freshly built second title would
    // fail.
    EXPECT_EQ(eng::Director::instance().getRunningScene(), title);
}

} // namespace
