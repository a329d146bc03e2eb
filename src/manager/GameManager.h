// The one object that outlives every scene: the game in progress (level,
// lives, score, fuel, shields, astronauts, boss life, panic and intruder
// flags, autofire), scene switching, the bookkeeping of deaths and bonuses,
// audio, display metrics, language and animation loading.
//
// It is a node only so that it can own scheduled callbacks (the music fade);
// it is never added to a scene. Reach it with sharedGameManager().
#pragma once

#include "core/Node.h"
#include "core/Scene.h"
#include "data/PlistValue.h"
#include "manager/AnimationList.h"
#include "manager/DisplayMetrics.h"
#include "manager/GameRules.h"
#include "manager/PlayEvents.h"
#include "manager/SceneTypes.h"
#include "render/Animation.h"

#include <optional>
#include <string>
#include <unordered_map>

class GameManager : public eng::Node {
  public:
    static GameManager* sharedGameManager();
    // Puts every field back to its start value, as in a fresh run of the
    // program; tests and the simulator start from here.
    void restoreStartValues();

    // --- game counters and flags (setters store the value unchanged) ---------
    virtual int getShuttleFuel() const { return shuttleFuel; }
    virtual void setShuttleFuel(int v) { shuttleFuel = v; }
    virtual int getShuttleShields() const { return shuttleShields; }
    virtual void setShuttleShields(int v) { shuttleShields = v; }
    virtual int getCurrentAreaA() const { return currentAreaA; }
    virtual void setCurrentAreaA(int v) { currentAreaA = v; }
    virtual int getCurrentAreaB() const { return currentAreaB; }
    virtual void setCurrentAreaB(int v) { currentAreaB = v; }
    virtual int getCurrentLives() const { return currentLives; }
    virtual void setCurrentLives(int v) { currentLives = v; }
    virtual long long getCurrentScore() const { return currentScore; }
    virtual void setCurrentScore(long long v) { currentScore = v; }
    virtual bool getShowBossLife() const { return showBossLife; }
    virtual void setShowBossLife(bool v) { showBossLife = v; }
    virtual int getCurrentAstronauts() const { return currentAstronauts; }
    virtual void setCurrentAstronauts(int v) { currentAstronauts = v; }
    virtual bool getPanicMode() const { return panicMode; }
    virtual void setPanicMode(bool v) { panicMode = v; }
    virtual bool getIntruderAlert() const { return intruderAlert; }
    virtual void setIntruderAlert(bool v) { intruderAlert = v; }
    virtual int getBossLife() const { return bossLife; }
    virtual void setBossLife(int v) { bossLife = v; }
    virtual bool getAutofire() const { return autofire; }
    virtual void setAutofire(bool v) { autofire = v; }
    virtual bool getPlayingCode() const { return playingCode; }
    virtual void setPlayingCode(bool v) { playingCode = v; }
    // Null value = no dictionary yet.
    virtual const eng::PlistValue& getListOfSoundEffectFiles() const { return listOfSoundEffectFiles; }
    virtual void setListOfSoundEffectFiles(eng::PlistValue v) { listOfSoundEffectFiles = std::move(v); }
    virtual const eng::PlistValue& getSoundEffectsState() const { return soundEffectsState; }
    virtual void setSoundEffectsState(eng::PlistValue v) { soundEffectsState = std::move(v); }
    // Null when no track has been started.
    virtual const char* getPreviousTrackName() const
    {
        return previousTrackName.empty() ? nullptr : previousTrackName.c_str();
    }
    virtual void setPreviousTrackName(const char* v) { previousTrackName = v ? v : ""; }
    virtual bool getStorySkipped() const { return storySkipped; }
    virtual void setStorySkipped(bool v) { storySkipped = v; }
    virtual const char* getCurrentTrackName() const
    {
        return currentTrackName.empty() ? nullptr : currentTrackName.c_str();
    }
    virtual void setCurrentTrackName(const char* v) { currentTrackName = v ? v : ""; }

    // --- scene flow and bookkeeping --------------------------------------------
    // Builds the scene of an identifier, or null for one without a scene.
    using SceneBuilder = eng::RefPtr<eng::Scene> (*)(SceneTypes id);
    // The application hands its scene table over at start-up; until then
    // (and for an identifier the table lacks) runSceneWithID builds nothing
    // and the running scene stays on screen.
    void setSceneBuilder(SceneBuilder builder) { sceneBuilder = builder; }
    void runSceneWithID(SceneTypes id);
    // The game scene on screen registers here while it runs: pause() and
    // callGameOver() report to it, and do nothing without one.
    void setPlayEvents(PlayEvents* events) { playEvents = events; }
    PlayEvents* getPlayEvents() const { return playEvents; }
    bool isGaming() const { return currentScene == kGameScene; }
    SceneTypes getCurrentScene() const { return currentScene; }
    void pause();
    void registerDeath();
    void registerGameOver();
    void callGameOver();
    void register1UP();
    void registerAstronaut();
    void resetVariables();
    void submitScore() {}
    void submitAchievement(const char* id) { (void)id; }
    // Seconds a move at `speed` points per second takes from a to b.
    static float durationBetweenPoints(eng::Vec2 a, eng::Vec2 b, float speed);

    // --- audio ------------------------------------------------------------------
    static const char* formatSceneTypeToString(SceneTypes id);
    eng::PlistValue getSoundEffectsListForSceneWithID(SceneTypes id);
    void loadAudioForSceneWithID(SceneTypes id);
    void unloadAudioForSceneWithID(SceneTypes id);
    unsigned playSoundEffect(const char* key);
    void stopSoundEffect(unsigned id);
    void playBackgroundTrack(const char* file);
    void stopBackgroundTrack(float dt = 0);
    void stopAndFadeBackgroundTrack();
    void fadeInBackgroundMusic();
    void fadeOutBackgroundMusic();
    void muteBackgroundMusic();
    void unMuteBackgroundMusic();
    void resumeBackgroundTrack();
    // The fade step, registered with the scheduler only while a fade runs.
    void update(float dt) override;

    // --- display, language, animations -------------------------------------------
    int scaleFactor() const;
    eng::Size contentSize() const;
    bool isiPad() const;
    static const char* getLanguage();
    static const char* getLocalizedPlist();
    static const char* getLocalizedSprites();
    eng::RefPtr<eng::Animation> loadAnimation(const char* name);
    // The animation list of that file, read and parsed on first use and kept
    // for the run (objects spawned later build their animations from it).
    const AnimationList& animationList(const std::string& fileName);

  private:
    GameManager();
    DisplayMetrics currentMetrics() const;
    void fixMetricsForNewScene();
    void startFadeUpdates();

    // Start-up wiring, kept by restoreStartValues.
    SceneBuilder sceneBuilder = nullptr;
    PlayEvents* playEvents = nullptr; // borrowed from the running game scene

    float fadeElapsed = 0;
    float fadeFrom = 0;
    float fadeTo = 0;
    float fadeDuration = 0;
    unsigned weaponSoundId = 0;
    SceneTypes currentScene = kNoSceneUninitialized;
    int shuttleFuel = 100;
    int shuttleShields = 100;
    int currentAreaA = 1;
    int currentAreaB = 1;
    int currentLives = GameRules::kStartingLives;
    long long currentScore = 0;
    bool showBossLife = false;
    int currentAstronauts = 0;
    bool panicMode = false;
    bool intruderAlert = false;
    int bossLife = 0;
    bool autofire = false;
    bool playingCode = false;
    eng::PlistValue listOfSoundEffectFiles;
    eng::PlistValue soundEffectsState;
    std::string previousTrackName;
    bool storySkipped = false;
    std::string currentTrackName;
    // The display metrics of the running scene's window; empty until the
    // first scene is built.
    std::optional<DisplayMetrics> sceneMetrics;
    // Parsed animation lists by resolved path.
    std::unordered_map<std::string, AnimationList> animationLists;
};
