// GameManager's audio: per-scene preloading of effects from the catalogue
// "soundeffects.plist", effects played by key under the sound switch, music
// tracks under the music switch (remembered in Settings), 0.5 s fades, the
// two switches themselves and the rule for resuming music.
#include "manager/GameManager.h"

#include "audio/AudioEngine.h"
#include "core/Scheduler.h"
#include "data/FileUtils.h"
#include "input/KeyboardControls.h"
#include "manager/PlayerOptions.h"
#include "manager/Settings.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>

namespace {

struct SceneName {
    SceneTypes id;
    const char* name;
};

constexpr SceneName kSceneNames[] = {
    {kNoSceneUninitialized, "kNoSceneUninitialized"},
    {kLoadingScene, "kLoadingScene"},
    {kStoryScene, "kStoryScene"},
    {kTitleScene, "kTitleScene"},
    {kLevelSelectScene, "kLevelSelectScene"},
    {kGameScene, "kGameScene"},
    {kEndingScene, "kEndingScene"},
    {kRecordsScene, "kRecordsScene"},
    {kReplaysScene, "kReplaysScene"},
    {kOptionsScene, "kOptionsScene"},
    {kHowToPlayScene, "kHowToPlayScene"},
};

constexpr const char* kCatalogueFile = "soundeffects.plist";
// Only this effect is cut off by the next effect, so rapid fire never stacks.
constexpr std::string_view kWeaponSound = "SFX_SHUTTLE_WEAPON_1";
// Played once; the looping track before each stays remembered as the last
// looping one. The panic music covers the intruder's stay; the victory
// fanfare ends as the tally's points music takes over 7 s later, where a
// loop would start again for a moment first.
constexpr std::string_view kOnceTracks[] = {"bgm_panic.mp4", "bgm_victory.mp4"};
// The points jingle counts as a sound effect: the sound switch decides its volume.
constexpr std::string_view kPointsTrack = "points.mp4";
constexpr float kFadeSeconds = 0.5f;
// Same tolerance as the engine's timers, so the summed float frame steps
// end a fade on the frame that reaches its length, not one frame later.
constexpr float kFadeEndTolerance = 1e-6f;
constexpr int kFadePriority = 1;

// An effect key plays the file named by the key in lower case plus ".wav".
std::string effectFileForKey(std::string_view key)
{
    // Built in place: every effect played asks for its file.
    std::string file;
    file.reserve(key.size() + 4);
    for (char c : key)
        file += char(std::tolower(static_cast<unsigned char>(c)));
    file += ".wav";
    return file;
}

eng::PlistValue readCatalogue()
{
    const std::string path = eng::FileUtils::instance().fullPathForFilename(kCatalogueFile);
    if (path.empty()) return {};
    eng::PlistValue root = eng::PlistValue::readFile(path);
    return root.isDictionary() ? root : eng::PlistValue{};
}

eng::AudioEngine& audio() { return eng::AudioEngine::instance(); }

bool playsOnce(std::string_view file)
{
    return std::find(std::begin(kOnceTracks), std::end(kOnceTracks), file) != std::end(kOnceTracks);
}

} // namespace

const char* GameManager::formatSceneTypeToString(SceneTypes id)
{
    for (const SceneName& row : kSceneNames) {
        if (row.id == id) return row.name;
    }
    return nullptr;
}

// The catalogue is read once, when it is first found, and kept for the run:
// every scene change asks for it twice.
eng::PlistValue GameManager::getSoundEffectsListForSceneWithID(SceneTypes id)
{
    if (!audioState.listOfSoundEffectFiles.isDictionary()) {
        eng::PlistValue root = readCatalogue();
        if (root.isDictionary()) audioState.listOfSoundEffectFiles = std::move(root);
    }
    if (audioState.soundEffectsState.size() == 0) {
        audioState.soundEffectsState = eng::PlistValue::makeDictionary();
        for (const auto& entry : audioState.listOfSoundEffectFiles.entries())
            audioState.soundEffectsState.set(entry.first, eng::PlistValue::makeBoolean(false));
    }
    const char* name = formatSceneTypeToString(id);
    if (!name) return {};
    return audioState.listOfSoundEffectFiles[name];
}

void GameManager::loadAudioForSceneWithID(SceneTypes id)
{
    const eng::PlistValue effects = getSoundEffectsListForSceneWithID(id);
    for (const auto& [key, file] : effects.entries()) {
        const std::string fileName = file.asString();
        if (fileName.empty()) continue;
        audio().preloadEffect(fileName);
        audioState.soundEffectsState.set(key, eng::PlistValue::makeBoolean(true));
    }
}

void GameManager::unloadAudioForSceneWithID(SceneTypes id)
{
    if (id == kNoSceneUninitialized) return;
    const eng::PlistValue effects = getSoundEffectsListForSceneWithID(id);
    for (const auto& [key, file] : effects.entries()) {
        const std::string fileName = file.asString();
        if (fileName.empty()) continue;
        audioState.soundEffectsState.set(key, eng::PlistValue::makeBoolean(false));
        audio().unloadEffect(fileName);
    }
}

unsigned GameManager::playSoundEffect(const char* key)
{
    if (!key || !Settings().soundsEnabled()) return 0;
    const std::string file = effectFileForKey(key);
    if (audioState.weaponSoundId != 0) audio().stopEffect(audioState.weaponSoundId);
    const unsigned id = audio().playEffect(file);
    audioState.weaponSoundId = key == kWeaponSound ? id : 0;
    return id;
}

void GameManager::stopSoundEffect(unsigned id) { audio().stopEffect(id); }

void GameManager::playBackgroundTrack(const char* file)
{
    if (!file || !*file) return;
    Settings settings;
    if (audio().isBackgroundMusicPlaying()) audio().stopBackgroundMusic();
    if (audioState.currentTrackName.empty()) audioState.currentTrackName = file;
    settings.setLastTrack(file);
    if (audioState.currentTrackName != audioState.previousTrackName)
        audioState.previousTrackName = audioState.currentTrackName;

    // Tracks always play, silent when switched off, so switching on later
    // only needs a volume change.
    const bool audible = file == kPointsTrack ? settings.soundsEnabled() : settings.musicEnabled();
    audio().setBackgroundMusicVolume(audible ? 1.0f : 0.0f);
    audio().preloadBackgroundMusic(file);
    if (playsOnce(file)) {
        audio().playBackgroundMusic(file, false);
        return;
    }
    audio().playBackgroundMusic(file, true);
    settings.setLastLoopingTrack(file);
}

void GameManager::stopBackgroundTrack(float dt)
{
    (void)dt;
    unscheduleSelector(static_cast<eng::TimerSelector>(&GameManager::stopBackgroundTrack));
    audio().stopBackgroundMusic();
}

void GameManager::stopAndFadeBackgroundTrack()
{
    fadeOutBackgroundMusic();
    // Straight to the scheduler: the manager is never in a running scene, and
    // the node-level call would hold the timer paused.
    scheduler().schedule(this, static_cast<eng::TimerSelector>(&GameManager::stopBackgroundTrack), kFadeSeconds,
                         eng::kRepeatForever, 0, false);
}

void GameManager::fadeInBackgroundMusic()
{
    audioState.fadeElapsed = 0;
    audioState.fadeDuration = kFadeSeconds;
    audioState.fadeFrom = 0;
    audioState.fadeTo = 1.0f;
    startFadeUpdates();
}

void GameManager::fadeOutBackgroundMusic()
{
    audioState.fadeElapsed = 0;
    audioState.fadeDuration = kFadeSeconds;
    audioState.fadeFrom = 1.0f;
    audioState.fadeTo = 0;
    startFadeUpdates();
}

void GameManager::startFadeUpdates()
{
    // Straight to the scheduler and not paused, as for the stop timer; a fade
    // already running is simply restarted from the new start value.
    scheduler().unscheduleUpdate(this);
    scheduler().scheduleUpdate(this, kFadePriority, false);
}

void GameManager::update(float dt)
{
    audioState.fadeElapsed += dt;
    if (audioState.fadeDuration <= 0 || audioState.fadeElapsed >= audioState.fadeDuration - kFadeEndTolerance) {
        // The last volume set stays: slightly above 0 after a fade-out,
        // slightly below 1 after a fade-in.
        unscheduleUpdate();
        return;
    }
    const float r = audioState.fadeElapsed / audioState.fadeDuration;
    audio().setBackgroundMusicVolume(audioState.fadeFrom + r * (audioState.fadeTo - audioState.fadeFrom));
}

void GameManager::muteBackgroundMusic() { audio().setBackgroundMusicVolume(0); }

void GameManager::unMuteBackgroundMusic()
{
    if (Settings().musicEnabled()) audio().setBackgroundMusicVolume(1.0f);
}

void GameManager::resumeBackgroundTrack() { audio().resumeBackgroundMusic(); }

bool GameManager::isBackgroundTrackPlaying() const { return audio().isBackgroundMusicPlaying(); }

void GameManager::restoreBackgroundTrack(const std::string& track)
{
    scheduler().unscheduleUpdate(this);
    stopBackgroundTrack();
    if (!track.empty()) playBackgroundTrack(track.c_str());
}

void GameManager::resumeMusic()
{
    resumeBackgroundTrack();
    // The loading scene starts no music of its own; every other scene's
    // track is the one last started.
    if (currentScene == kLoadingScene || audio().isBackgroundMusicPlaying()) return;
    const std::string track = Settings().lastTrack();
    if (!track.empty()) playBackgroundTrack(track.c_str());
}

void GameManager::applyPlayerOptions()
{
    const PlayerOptions options;
    audio().setPlayerLevels(options.audioLevels());
    eng::KeyboardControls::instance().setTable(options.controls());
}

TouchLayout GameManager::touchLayout() const
{
    return replayTouchLayout ? *replayTouchLayout : PlayerOptions().touchLayout();
}

void GameManager::switchSounds(bool on)
{
    Settings settings;
    settings.setSoundsEnabled(on);
    settings.save();
}

void GameManager::switchMusic(bool on)
{
    Settings settings;
    settings.setMusicEnabled(on);
    settings.save();
    if (on)
        unMuteBackgroundMusic();
    else
        muteBackgroundMusic();
}
