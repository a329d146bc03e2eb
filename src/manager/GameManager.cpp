// GameManager: the singleton, its start values, the scene flow and the
// bookkeeping of play. Audio lives in GameManagerAudio.cpp, display metrics,
// language and animations in GameManagerDisplay.cpp.
#include "manager/GameManager.h"

#include "core/Director.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "data/UserStore.h"
#include "input/KeyboardControls.h"
#include "manager/GameRules.h"
#include "manager/Progress.h"
#include "manager/Settings.h"

struct GameManager::Watched {
    GameState state;
    eng::Random::State random;
    RecordKeeper records;
    eng::KeyboardControlsTable keys; // the player's own bindings
};

GameManager::GameManager() = default;

GameManager::~GameManager() = default;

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
    setWatching(false);
    unscheduleSelector(static_cast<eng::TimerSelector>(&GameManager::stopBackgroundTrack));
    unscheduleUpdate();
    currentScene = kNoSceneUninitialized;
    previousScene = kNoSceneUninitialized;
    state = {};
    audioState = {};
    records.reset();
    sceneMetrics.reset();
    loadedSheet.clear();
    inputInUse = InputKind::Touch;
    replayTouchLayout.reset();
}

void GameManager::runSceneWithID(SceneTypes id)
{
    const SceneTypes oldScene = currentScene;
    previousScene = oldScene;
    currentScene = id;
    fixMetricsForNewScene();
    if (!loadedSheet.empty() && loadedSheet != getLocalizedPlist()) loadLocalizedSpriteFrames();

    eng::RefPtr<eng::Scene> scene = sceneBuilder != nullptr ? sceneBuilder(id) : nullptr;
    if (id == kGameScene) state.autofire = false;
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

void GameManager::setWatching(bool on, eng::Size recordedWindow)
{
    if (on == isWatching()) return;
    eng::UserStore& store = eng::UserStore::instance();
    eng::Random& random = eng::Random::instance();
    if (on) {
        // Read while the player's store is still the one followed.
        const Records playerRecords = records.records();
        const Settings player;
        const bool sounds = player.soundsEnabled();
        const bool music = player.musicEnabled();
        eng::KeyboardControls& keys = eng::KeyboardControls::instance();
        watched = std::make_unique<Watched>(Watched{state, random.state(), std::move(records), keys.table()});
        // Watching starts on the default bindings, which the autopilot
        // presses; a replay sets the ones it was played with (ReplayPlayer).
        // The player's own wait aside.
        keys.setTable(eng::KeyboardControlsTable::defaults());
        if (recordedWindow.width > 0 && recordedWindow.height > 0) watchedWindow = recordedWindow;
        store.setAside();
        // What is watched sounds as the player has chosen, and announces
        // records against the player's own.
        Settings scratch;
        scratch.setSoundsEnabled(sounds);
        scratch.setMusicEnabled(music);
        records = RecordKeeper();
        records.records() = playerRecords;
    } else {
        store.restore();
        state = watched->state;
        random.setState(watched->random);
        records = std::move(watched->records);
        eng::KeyboardControls::instance().setTable(watched->keys);
        watched.reset();
        watchedWindow.reset();
    }
    if (watchingHook) watchingHook(on);
}

void GameManager::pause()
{
    if (!isGaming()) return;
    playSoundEffect("SFX_PAUSE");
    if (playEvents != nullptr) playEvents->pauseRequested();
}

void GameManager::registerDeath()
{
    Progress progress;
    progress.markDeath();
    progress.save();
    if (state.currentLives <= 0) {
        registerGameOver();
        return;
    }
    --state.currentLives;
    state.autofire = false;
}

void GameManager::registerGameOver()
{
    unMuteBackgroundMusic();
    Progress().save();
    callGameOver();
}

void GameManager::callGameOver()
{
    if (playEvents != nullptr) playEvents->gameOver();
}

void GameManager::register1UP()
{
    playSoundEffect("SFX_1UP");
    if (state.currentLives < GameRules::kMaxLives) ++state.currentLives;
}

void GameManager::registerAstronaut()
{
    const int before = state.currentAstronauts++;
    if (before == GameRules::kAstronautsPerLevel - 1) {
        Progress progress;
        progress.markAllRescued();
        progress.save();
    }
}

void GameManager::resetVariables()
{
    Progress progress;
    progress.setGameOver(true);
    progress.save();
    // A new game starts from the level, lives and score of a fresh run.
    // Fuel and shields stay: every level load refills them.
    const GameState fresh;
    state.currentAreaA = fresh.currentAreaA;
    state.currentAreaB = fresh.currentAreaB;
    state.currentLives = fresh.currentLives;
    state.currentScore = fresh.currentScore;
    state.currentAstronauts = fresh.currentAstronauts;
    records.gameReset();
    state.autofire = fresh.autofire;
}

float GameManager::durationBetweenPoints(eng::Vec2 a, eng::Vec2 b, float speed)
{
    // A speed of zero or less has no duration; moving at once beats dividing by it.
    if (!(speed > 0)) return 0;
    return a.distance(b) / speed;
}

void GameManager::submitScore() { records.submitScore(state); }

void GameManager::submitAchievement(const char* id)
{
    if (id != nullptr) records.unlock(id);
}
