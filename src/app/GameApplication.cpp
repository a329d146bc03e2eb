#include "app/GameApplication.h"

#include "app/SceneTable.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "data/UserStore.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"

#include <string>

namespace {

struct DefaultSetting {
    const char* key;
    enum Kind { Int, Bool } kind;
    int value;
};

// Written in this order on the first run, then the star ratings.
constexpr DefaultSetting kDefaults[] = {
    {"RestoreAreaA", DefaultSetting::Int, 1},    {"RestoreAreaB", DefaultSetting::Int, 1},
    {"RestoreScore", DefaultSetting::Int, 0},    {"RestoreLives", DefaultSetting::Int, GameRules::kStartingLives},
    {"GameOver", DefaultSetting::Bool, 1},       {"Initialized", DefaultSetting::Bool, 1},
    {"SoundsEnabled", DefaultSetting::Bool, 1},  {"MusicEnabled", DefaultSetting::Bool, 1},
    {"LevelSelectPage", DefaultSetting::Int, 0},
};

constexpr double kFrameInterval = 1.0 / 60.0;

} // namespace

void GameApplication::loadDefaults()
{
    eng::UserStore& store = eng::UserStore::instance();
    // Later runs still write any default that is missing (a store written by
    // an older version may lack some), but never touch a value that is there.
    // All of them reach the disk in one write, handed to the writer thread.
    const bool initialized = store.getBool("Initialized");
    const auto writeDefault = [&](const std::string& key, DefaultSetting::Kind kind, int value) {
        if (initialized && store.hasKey(key)) return;
        if (kind == DefaultSetting::Bool)
            store.setBool(key, value != 0);
        else
            store.setInt(key, value);
    };
    for (const DefaultSetting& setting : kDefaults)
        writeDefault(setting.key, setting.kind, setting.value);
    for (int area = 1; area <= GameRules::kAreas; ++area) {
        for (int level = 1; level <= GameRules::kLevelsPerArea; ++level)
            writeDefault("Area" + std::to_string(area) + "-" + std::to_string(level), DefaultSetting::Int, 0);
    }
    store.flushInBackground();
}

bool GameApplication::applicationDidFinishLaunching()
{
    loadDefaults();
    eng::Director::instance().setAnimationInterval(kFrameInterval);
    SceneTable::install();
    GameManager::sharedGameManager()->runSceneWithID(kLoadingScene);
    if (autopilotWanted) {
        autopilot = Autopilot::create();
        autopilot->start();
    }
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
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
    manager->pause();
    if (manager->isGaming()) return;

    manager->resumeBackgroundTrack();
    // Outside the loading scene, music that had stopped starts again from
    // the track name last stored.
    if (manager->getCurrentScene() == kLoadingScene) return;
    if (eng::AudioEngine::instance().isBackgroundMusicPlaying()) return;
    const std::string track = eng::UserStore::instance().getString("CurrentBGM");
    if (!track.empty()) manager->playBackgroundTrack(track.c_str());
}
