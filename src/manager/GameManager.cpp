// GameManager: the singleton, its start values, the scene flow and the
// bookkeeping of play. Audio lives in GameManagerAudio.cpp, display metrics,
// language and animations in GameManagerDisplay.cpp.
#include "manager/GameManager.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "data/UserStore.h"
#include "level/GameScene.h"
#include "scenes/EndingScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/StoryScene.h"
#include "scenes/TitleScene.h"
#include "ui/PauseLayer.h"

namespace {

using SceneBuilder = eng::RefPtr<eng::Scene> (*)();

struct SceneRow {
    SceneTypes id;
    SceneBuilder build;
};

// The builder of each scene. An identifier without a row builds nothing: the
// running scene stays on screen.
constexpr SceneRow kSceneTable[] = {
    {kLoadingScene, []() -> eng::RefPtr<eng::Scene> { return LoadingScene::scene(); }},
    {kStoryScene, []() -> eng::RefPtr<eng::Scene> { return StoryScene::scene(); }},
    {kTitleScene, []() -> eng::RefPtr<eng::Scene> { return TitleScene::scene(); }},
    {kLevelSelectScene, []() -> eng::RefPtr<eng::Scene> { return LevelSelectScene::scene(); }},
    {kGameScene, []() -> eng::RefPtr<eng::Scene> { return GameScene::scene(); }},
    {kEndingScene, []() -> eng::RefPtr<eng::Scene> { return EndingScene::scene(); }},
};

eng::RefPtr<eng::Scene> buildScene(SceneTypes id)
{
    for (const SceneRow& row : kSceneTable) {
        if (row.id == id) return row.build();
    }
    return nullptr;
}

constexpr int kMaxLives = 9;
constexpr int kAstronautsPerLevel = 8;

} // namespace

GameManager::GameManager() = default;

GameManager* GameManager::sharedGameManager()
{
    // One reference that is never released: the scheduler retains and
    // releases its targets, and the manager must outlive all of them.
    static GameManager* const instance = [] {
        auto* manager = new GameManager();
        manager->retain();
        manager->init();
        return manager;
    }();
    return instance;
}

void GameManager::restoreStartValues()
{
    unscheduleSelector(static_cast<eng::TimerSelector>(&GameManager::stopBackgroundTrack));
    unscheduleUpdate();
    fadeElapsed = 0;
    fadeFrom = 0;
    fadeTo = 0;
    fadeDuration = 0;
    weaponSoundId = 0;
    currentScene = kNoSceneUninitialized;
    shuttleFuel = 100;
    shuttleShields = 100;
    currentAreaA = 1;
    currentAreaB = 1;
    currentLives = 5;
    currentScore = 0;
    showBossLife = false;
    currentAstronauts = 0;
    panicMode = false;
    intruderAlert = false;
    bossLife = 0;
    autofire = false;
    playingCode = false;
    listOfSoundEffectFiles = {};
    soundEffectsState = {};
    previousTrackName.clear();
    storySkipped = false;
    currentTrackName.clear();
    sceneMetrics.reset();
}

void GameManager::runSceneWithID(SceneTypes id)
{
    const SceneTypes oldScene = currentScene;
    currentScene = id;
    fixMetricsForNewScene();

    eng::RefPtr<eng::Scene> scene = buildScene(id);
    if (id == kGameScene) autofire = false;
    if (scene) {
        scene->setScale(float(scaleFactor()));
        scene->setContentSize(contentSize());
        scene->setAnchorPoint({0, 0});
        scene->setPosition({0, 0});
    }

    // The new scene's effects load before the old scene's unload, so an
    // effect both scenes list ends up unloaded and loads again on first play.
    loadAudioForSceneWithID(id);
    if (scene) {
        eng::Director& director = eng::Director::instance();
        if (director.getRunningScene())
            director.replaceScene(scene.get());
        else
            director.runWithScene(scene.get());
    }
    unloadAudioForSceneWithID(oldScene);
}

void GameManager::pause()
{
    if (!isGaming()) return;
    playSoundEffect("SFX_PAUSE");
    if (eng::Scene* scene = eng::Director::instance().getRunningScene()) {
        if (auto* menu = dynamic_cast<PauseLayer*>(scene->getChildByTag(GameScene::kPauseTag))) menu->showPauseMenu();
    }
}

void GameManager::registerDeath()
{
    eng::UserStore& store = eng::UserStore::instance();
    store.setBool("CurrentAreaDeath", true);
    store.flushInBackground();
    if (currentLives <= 0) {
        registerGameOver();
        return;
    }
    --currentLives;
    autofire = false;
}

void GameManager::registerGameOver()
{
    unMuteBackgroundMusic();
    eng::UserStore::instance().flushInBackground();
    callGameOver();
}

void GameManager::callGameOver()
{
    if (auto* game = dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene())) game->gameOver();
}

void GameManager::register1UP()
{
    playSoundEffect("SFX_1UP");
    if (currentLives < kMaxLives) ++currentLives;
}

void GameManager::registerAstronaut()
{
    const int before = currentAstronauts++;
    if (before == kAstronautsPerLevel - 1) {
        eng::UserStore& store = eng::UserStore::instance();
        store.setBool("CurrentAreaSavedAll", true);
        store.flushInBackground();
    }
}

void GameManager::resetVariables()
{
    eng::UserStore& store = eng::UserStore::instance();
    store.setBool("GameOver", true);
    store.flushInBackground();
    currentAreaA = 1;
    currentAreaB = 1;
    currentLives = 5;
    currentScore = 0;
    currentAstronauts = 0;
    autofire = false;
}

float GameManager::durationBetweenPoints(eng::Vec2 a, eng::Vec2 b, float speed)
{
    // A speed of zero or less has no duration; moving at once beats dividing by it.
    if (!(speed > 0)) return 0;
    return a.distance(b) / speed;
}
