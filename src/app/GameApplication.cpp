#include "app/GameApplication.h"

#include "app/SceneTable.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "data/UserStore.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "manager/StoreKeys.h"

#include <string>

namespace {

struct DefaultSetting {
    const char* key;
    enum Kind { Int, Bool } kind;
    int value;
};

// Written in this order on the first run, then the star ratings.
constexpr DefaultSetting kDefaults[] = {
    {storekeys::kRestoreArea, DefaultSetting::Int, 1},
    {storekeys::kRestoreLevel, DefaultSetting::Int, 1},
    {storekeys::kRestoreScore, DefaultSetting::Int, 0},
    {storekeys::kRestoreLives, DefaultSetting::Int, GameRules::kStartingLives},
    {storekeys::kGameOver, DefaultSetting::Bool, 1},
    {storekeys::kInitialized, DefaultSetting::Bool, 1},
    {storekeys::kSoundsEnabled, DefaultSetting::Bool, 1},
    {storekeys::kMusicEnabled, DefaultSetting::Bool, 1},
    {storekeys::kLevelSelectPage, DefaultSetting::Int, 0},
};

constexpr double kFrameInterval = 1.0 / 60.0;

} // namespace

GameApplication::~GameApplication()
{
    if (!recorder) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->setWatchingHook(nullptr);
    manager->getRecords().setReplayWatcher(nullptr);
}

void GameApplication::loadDefaults()
{
    eng::UserStore& store = eng::UserStore::instance();
    // Only what is missing is written, on the first run and after it: a
    // store written by an older version may lack some keys, and one that
    // lost "Initialized" (edited by hand, cut short) still holds progress
    // that a default must never replace. All of them reach the disk in one
    // write, handed to the writer thread.
    const auto writeDefault = [&](const std::string& key, DefaultSetting::Kind kind, int value) {
        if (store.hasKey(key)) return;
        if (kind == DefaultSetting::Bool)
            store.setBool(key, value != 0);
        else
            store.setInt(key, value);
    };
    for (const DefaultSetting& setting : kDefaults)
        writeDefault(setting.key, setting.kind, setting.value);
    for (int area = 1; area <= GameRules::kAreas; ++area) {
        for (int level = 1; level <= GameRules::kLevelsPerArea; ++level)
            writeDefault(storekeys::stars(area, level), DefaultSetting::Int, 0);
    }
    store.flushInBackground();
}

void GameApplication::applicationCanQuit(std::function<void()> quit)
{
    GameManager::sharedGameManager()->setQuitToDesktop(std::move(quit));
}

bool GameApplication::applicationDidFinishLaunching()
{
    loadDefaults();
    eng::Director::instance().setAnimationInterval(kFrameInterval);
    SceneTable::install();
    if (recordingWanted) startRecording();
    GameManager::sharedGameManager()->runSceneWithID(kLoadingScene);
    if (autopilotWanted) {
        autopilot = Autopilot::create();
        autopilot->start();
    }
    return true;
}

// A run the program was closed in goes on if the game resumes it.
void GameApplication::startRecording()
{
    library = std::make_unique<ReplayLibrary>(ReplayLibrary::defaultFolder());
    recorder = std::make_unique<ReplayRecorder>();
    GameManager* manager = GameManager::sharedGameManager();
    recordFiles = std::make_unique<RecordReplays>(library->folder(), manager->getRecords());
    recordFiles->tidy();
    recorder->setRunStarted([this] { recordFiles->runStarted(); });
    recorder->setRunFinished([this](const Replay& run) {
        library->keep(run);
        recordFiles->keep(run, true);
        runKept(run);
    });
    manager->getRecords().setReplayWatcher([this](const std::string& file) { return recordFiles->watch(file); });
    if (std::optional<Replay> open = library->inProgress()) recorder->resume(std::move(*open));
    recorder->attach();
    // A replay being watched is no run of the player's.
    manager->setWatchingHook([this](bool watching) {
        if (watching)
            recorder->detach();
        else
            recorder->attach();
        watchingChanged(watching);
    });
}

void GameApplication::applicationDidEnterBackground()
{
    if (recorder && recorder->attached()) {
        if (const std::optional<Replay> run = recorder->current()) {
            library->saveInProgress(*run);
            // The levels it has cleared are in the records already.
            recordFiles->keep(*run, false);
        }
    }
    eng::AudioEngine::instance().pauseBackgroundMusic();
    eng::Director::instance().stopAnimation();
    // Writes that are not flushed on their own (the game in progress, the
    // restart point) reach the disk before the program may be closed.
    eng::UserStore::instance().flush();
}

void GameApplication::applicationWillEnterForeground()
{
    eng::Director::instance().startAnimation();
    GameManager* manager = GameManager::sharedGameManager();
    // A replay being watched goes on as it was recorded.
    if (manager->isWatching()) return;
    if (recorder) recorder->foreground();
    manager->pause();
    if (manager->isGaming()) return;

    manager->resumeMusic();
}
