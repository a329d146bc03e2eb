#include "app/GameApplication.h"

#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "data/UserStore.h"
#include "manager/GameManager.h"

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
    {"RestoreScore", DefaultSetting::Int, 0},    {"RestoreLives", DefaultSetting::Int, 5},
    {"GameOver", DefaultSetting::Bool, 1},       {"Initialized", DefaultSetting::Bool, 1},
    {"SoundsEnabled", DefaultSetting::Bool, 1},  {"MusicEnabled", DefaultSetting::Bool, 1},
    {"LevelSelectPage", DefaultSetting::Int, 0},
};

constexpr int kAreas = 8;
constexpr int kLevelsPerArea = 4;
constexpr double kFrameInterval = 1.0 / 60.0;

} // namespace

void GameApplication::loadDefaults()
{
    eng::UserStore& store = eng::UserStore::instance();
    if (store.getBool("Initialized")) return;
    for (const DefaultSetting& setting : kDefaults) {
        if (setting.kind == DefaultSetting::Bool)
            store.setBool(setting.key, setting.value != 0);
        else
            store.setInt(setting.key, setting.value);
        store.flush();
    }
    for (int area = 1; area <= kAreas; ++area) {
        for (int level = 1; level <= kLevelsPerArea; ++level) {
            store.setInt("Area" + std::to_string(area) + "-" + std::to_string(level), 0);
            store.flush();
        }
    }
}

bool GameApplication::applicationDidFinishLaunching()
{
    loadDefaults();
    eng::Director::instance().setAnimationInterval(kFrameInterval);
    GameManager::sharedGameManager()->runSceneWithID(kLoadingScene);
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    eng::AudioEngine::instance().pauseBackgroundMusic();
    eng::Director::instance().stopAnimation();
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
