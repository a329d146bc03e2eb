// The one object that outlives every scene: the game in progress (a
// GameState, behind one getter and setter per field), scene switching, the
// bookkeeping of deaths and bonuses, audio, display metrics, language and
// animation loading. What outlives the program is in the store, read and
// written through Settings and Progress.
//
// It is a node only so that it can own scheduled callbacks (the music fade);
// it is never added to a scene. Reach it with sharedGameManager().
#pragma once

#include "core/Node.h"
#include "core/Scene.h"
#include "data/PlistValue.h"
#include "manager/AnimationList.h"
#include "manager/AudioState.h"
#include "manager/DisplayMetrics.h"
#include "manager/GameRules.h"
#include "manager/GameState.h"
#include "manager/InputKind.h"
#include "manager/PlayEvents.h"
#include "manager/RunObserver.h"
#include "manager/SceneTypes.h"
#include "manager/TouchLayout.h"
#include "records/RecordKeeper.h"
#include "render/Animation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class OnlineBoards;

class GameManager : public eng::Node {
  public:
    static GameManager* sharedGameManager();
    // Puts every field back to its start value, as in a fresh run of the
    // program, and stops a music fade; tests and the simulator start from here.
    void restoreStartValues();

    // --- game counters and flags (setters store the value unchanged) ---------
    virtual int getShuttleFuel() const { return state.shuttleFuel; }
    virtual void setShuttleFuel(int v) { state.shuttleFuel = v; }
    virtual int getShuttleShields() const { return state.shuttleShields; }
    virtual void setShuttleShields(int v) { state.shuttleShields = v; }
    virtual int getCurrentAreaA() const { return state.currentAreaA; }
    virtual void setCurrentAreaA(int v) { state.currentAreaA = v; }
    virtual int getCurrentAreaB() const { return state.currentAreaB; }
    virtual void setCurrentAreaB(int v) { state.currentAreaB = v; }
    virtual int getCurrentLives() const { return state.currentLives; }
    virtual void setCurrentLives(int v) { state.currentLives = v; }
    virtual long long getCurrentScore() const { return state.currentScore; }
    virtual void setCurrentScore(long long v) { state.currentScore = v; }
    virtual bool getShowBossLife() const { return state.showBossLife; }
    virtual void setShowBossLife(bool v) { state.showBossLife = v; }
    virtual int getCurrentAstronauts() const { return state.currentAstronauts; }
    virtual void setCurrentAstronauts(int v) { state.currentAstronauts = v; }
    virtual bool getPanicMode() const { return state.panicMode; }
    virtual void setPanicMode(bool v) { state.panicMode = v; }
    virtual bool getIntruderAlert() const { return state.intruderAlert; }
    virtual void setIntruderAlert(bool v) { state.intruderAlert = v; }
    virtual int getBossLife() const { return state.bossLife; }
    virtual void setBossLife(int v) { state.bossLife = v; }
    virtual bool getAutofire() const { return state.autofire; }
    virtual void setAutofire(bool v) { state.autofire = v; }
    virtual bool getPlayingCode() const { return state.playingCode; }
    virtual void setPlayingCode(bool v) { state.playingCode = v; }
    // Null value = no dictionary yet.
    virtual const eng::PlistValue& getListOfSoundEffectFiles() const { return audioState.listOfSoundEffectFiles; }
    virtual void setListOfSoundEffectFiles(eng::PlistValue v) { audioState.listOfSoundEffectFiles = std::move(v); }
    virtual const eng::PlistValue& getSoundEffectsState() const { return audioState.soundEffectsState; }
    virtual void setSoundEffectsState(eng::PlistValue v) { audioState.soundEffectsState = std::move(v); }
    // Null when no track has been started.
    virtual const char* getPreviousTrackName() const
    {
        return audioState.previousTrackName.empty() ? nullptr : audioState.previousTrackName.c_str();
    }
    virtual void setPreviousTrackName(const char* v) { audioState.previousTrackName = v ? v : ""; }
    virtual bool getStorySkipped() const { return state.storySkipped; }
    virtual void setStorySkipped(bool v) { state.storySkipped = v; }
    virtual const char* getCurrentTrackName() const
    {
        return audioState.currentTrackName.empty() ? nullptr : audioState.currentTrackName.c_str();
    }
    virtual void setCurrentTrackName(const char* v) { audioState.currentTrackName = v ? v : ""; }
    // All the counters and flags above at once.
    const GameState& getState() const { return state; }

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
    // Who hears level starts, ratings and the run's end (borrowed; null for
    // none). Kept by restoreStartValues, like the scene table.
    void setRunObserver(RunObserver* observer) { runObserver = observer; }
    RunObserver* getRunObserver() const { return runObserver; }
    // The online boards (borrowed; null where the program has none).
    // Start-up wiring, kept by restoreStartValues.
    void setOnlineBoards(OnlineBoards* boards) { onlineBoards = boards; }
    OnlineBoards* getOnlineBoards() const { return onlineBoards; }
    // Play that nothing may outlive (a watched replay, the title's attract
    // mode): setWatching(true) keeps the game counters, the random
    // generator's state and the player's records aside, puts the store aside
    // (a scratch store holding only the sound and music switches takes its
    // place, and the records go into it), and tells the hook (the
    // application, which detaches its recorder); setWatching(false) throws
    // the scratch away and brings all of them back as they were. The hook is
    // start-up wiring, kept by restoreStartValues.
    using WatchingHook = std::function<void(bool watching)>;
    void setWatchingHook(WatchingHook hook) { watchingHook = std::move(hook); }
    // `recordedWindow`: the window a replay was recorded on, whose play
    // field the scenes use while watching.
    void setWatching(bool on, eng::Size recordedWindow = {});
    bool isWatching() const { return watched != nullptr; }
    // The layout of the touch controls play uses: a replay's own while one
    // plays (set by ReplayPlayer, nullopt to let go), else the player's.
    void setReplayTouchLayout(std::optional<TouchLayout> layout) { replayTouchLayout = layout; }
    TouchLayout touchLayout() const;
    // What the player last used on the menus (the screens that explain the
    // controls open on it); touch until a key is pressed.
    void setInputInUse(InputKind input) { inputInUse = input; }
    InputKind getInputInUse() const { return inputInUse; }
    bool isGaming() const { return currentScene == kGameScene; }
    SceneTypes getCurrentScene() const { return currentScene; }
    // The scene before the current one (where the Records screen goes back to).
    SceneTypes getPreviousScene() const { return previousScene; }
    // A screen that comes back after a detour (a watched replay) goes back
    // where it went before the detour.
    void setPreviousScene(SceneTypes id) { previousScene = id; }
    void pause();
    void registerDeath();
    void registerGameOver();
    void callGameOver();
    void register1UP();
    void registerAstronaut();
    void resetVariables();
    // The score and achievement hooks: they enter the player's records (the
    // tally's cleared level, or the game that ended; an achievement once).
    void submitScore();
    void submitAchievement(const char* id);
    RecordKeeper& getRecords() { return records; }
    // The platform's way to end the program (the desktop's), empty where
    // there is none (the browser, the simulator): the title's Quit and the
    // pause menu's quit to desktop show only where it is given.
    void setQuitToDesktop(std::function<void()> quit) { quitToDesktopCall = std::move(quit); }
    [[nodiscard]] bool canQuitToDesktop() const { return static_cast<bool>(quitToDesktopCall); }
    void quitToDesktop()
    {
        if (quitToDesktopCall) quitToDesktopCall();
    }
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
    [[nodiscard]] bool isBackgroundTrackPlaying() const;
    // Back to the music a screen had before other music played over it:
    // `track` from its start, or silence for none. A fade or a stop on its
    // way for the other music goes with it.
    void restoreBackgroundTrack(const std::string& track);
    // Paused music goes on; outside the loading scene, music that had
    // stopped starts again from the track last started. Used when the
    // program comes back to the foreground and when the pause menu closes.
    void resumeMusic();
    // The sound and music switches of the title options and the pause menu:
    // stored and saved at once; the music switch also mutes or restores the
    // track playing.
    void switchSounds(bool on);
    void switchMusic(bool on);
    // The fade step, registered with the scheduler only while a fade runs.
    void update(float dt) override;

    // --- display, language, animations -------------------------------------------
    int scaleFactor() const;
    eng::Size contentSize() const;
    bool isiPad() const;
    static const char* getLanguage();
    static const char* getLocalizedPlist();
    static const char* getLocalizedSprites();
    // Loads the frames of the sprite sheet of the language in use. Once a
    // sheet is loaded, every scene change loads the other one if the player
    // has chosen another language since, so the choice shows from the next
    // scene without a restart.
    void loadLocalizedSpriteFrames();
    // Hands the player's audio levels and key table (PlayerOptions) to the
    // audio engine and the keyboard controls.
    void applyPlayerOptions();
    eng::RefPtr<eng::Animation> loadAnimation(const char* name);
    // The animation list of that file, read and parsed on first use and kept
    // for the run (objects spawned later build their animations from it).
    const AnimationList& animationList(const std::string& fileName);
    // How many list files have been read so far.
    std::size_t animationListsRead() const { return animationLists.size(); }

  private:
    GameManager();
    ~GameManager() override;
    DisplayMetrics currentMetrics() const;
    void fixMetricsForNewScene();
    void startFadeUpdates();

    // Start-up wiring, kept by restoreStartValues.
    SceneBuilder sceneBuilder = nullptr;
    PlayEvents* playEvents = nullptr; // borrowed from the running game scene
    RunObserver* runObserver = nullptr;
    OnlineBoards* onlineBoards = nullptr;
    WatchingHook watchingHook;
    std::function<void()> quitToDesktopCall;
    // While watching: what the player's game held when it began.
    struct Watched;
    std::unique_ptr<Watched> watched;
    std::optional<eng::Size> watchedWindow;
    std::optional<TouchLayout> replayTouchLayout;
    InputKind inputInUse = InputKind::Touch;

    SceneTypes currentScene = kNoSceneUninitialized;
    SceneTypes previousScene = kNoSceneUninitialized;
    GameState state;
    AudioState audioState;
    RecordKeeper records;
    // The display metrics of the running scene's window; empty until the
    // first scene is built.
    std::optional<DisplayMetrics> sceneMetrics;
    // The sprite sheet whose frames were loaded last; empty before the first.
    std::string loadedSheet;
    // Parsed animation lists by resolved path.
    std::unordered_map<std::string, AnimationList> animationLists;
    // Where each asked-for list was found, and under which search folders.
    struct FoundAnimationList {
        std::vector<std::string> searchPaths;
        const AnimationList* list = nullptr; // into animationLists, whose nodes never move
    };
    std::unordered_map<std::string, FoundAnimationList> foundAnimationLists;
};
