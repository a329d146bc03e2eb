/*
 * Runs one game in fixed steps, with input timed by step number and not by the clock. The
 * constructor clears what the last session left, builds the platform, seeds the random numbers and
 * starts the game or a replay; each advance then delivers due input, runs one step and lets the
 * monitor look. The director, keyboard controls and game manager are shared singletons, so
 * sessions must follow one another and not overlap.
 */
#include "SimSession.h"

#include "app/GameApplication.h"
#include "app/GameIdentity.h"
#include "app/SceneTable.h"
#include "autopilot/Autopilot.h"
#include "core/Director.h"
#include "core/Random.h"
#include "input/KeyboardControls.h"
#include "input/TouchDispatcher.h"
#include "manager/GameManager.h"
#include "render/SpriteFrameCache.h"

#include <chrono>
#include <cmath>
#include <ctime>

// Rounds to the nearest step instead of cutting off: 0.51 s x 60 = 30.6 gives step 31.
std::uint64_t SimSession::frameAt(double seconds) { return std::uint64_t(std::llround(seconds * kStepsPerSecond)); }

SimSession::SimSession(const SimOptions& options, std::vector<InputAction> actions, const std::string& storeFolder,
                       std::ostream& events, eng::UserStore::Durability storeDurability, std::optional<Replay> replay)
    : monitor_(events), actions_(std::move(actions))
{
    // Reset first, so a previous run's scene never meets this run's platform,
    // and no key a previous run left down is held in this one.
    eng::Director::instance().reset();
    eng::KeyboardControls::instance().releaseAll();
    platform_ = std::make_unique<eng::HeadlessPlatform>(options.windowWidth, options.windowHeight, storeFolder,
                                                        gameIdentity(), storeDurability);
    GameManager::sharedGameManager()->restoreStartValues();
    // Must come before the start, or the first scene would draw numbers from wherever the last
    // session left the generator.
    eng::Random::instance().seed(options.seed);
    eng::RecordingAudioEngine& audio = platform_->audio();
    // The callback holds this session and its audio engine by reference, so the destructor has to
    // remove it.
    audio.setObserver(
        [this, &audio](const eng::AudioEvent& event) { monitor_.onAudio(event, audio.getBackgroundMusicVolume()); });
    if (!options.recordFile.empty()) {
        // Attached before the game starts, so that a run which begins right away is recorded from
        // its beginning.
        recorder_ = std::make_unique<ReplayRecorder>();
        recorder_->setRunFinished([this](const Replay& run) { endedRuns_.push_back(run); });
        recorder_->attach();
    }
    if (replay) {
        // A replay bypasses start(), so the area and level in the options play no part.
        prepare();
        player_ = std::make_unique<ReplayPlayer>(std::move(*replay));
        player_->start();
    } else {
        start(options);
    }
    // Looks once before any step, to catch what the start itself brought about.
    monitor_.poll();
    if (options.autopilot) {
        autopilot_ = Autopilot::create();
        if (autopilot_) autopilot_->start();
    }
}

// The order matters: player and recorder go while the game is still up, then the callback that
// points here, then the scene. platform_ outlives all of these, because members are destroyed only
// after this body.
SimSession::~SimSession()
{
    player_.reset();
    recorder_.reset();
    platform_->audio().setObserver(nullptr);
    eng::Director::instance().reset();
}

// What the program does before its first scene, then the loading scene's
// sheet load: what a start straight into play needs.
void SimSession::prepare()
{
    GameApplication::loadDefaults();
    eng::Director::instance().setAnimationInterval(1.0 / kStepsPerSecond);
    GameManager::sharedGameManager()->loadLocalizedSpriteFrames();
    SceneTable::install();
}

std::optional<Replay> SimSession::recordedRun() const
{
    if (!recorder_) return std::nullopt;
    if (std::optional<Replay> open = recorder_->current()) return open;
    if (!endedRuns_.empty()) return endedRuns_.back();
    return std::nullopt;
}

// With no area the game launches the normal way. With one, level is read unchecked, so whoever
// fills the options must set both.
void SimSession::start(const SimOptions& options)
{
    if (!options.area) {
        GameApplication app;
        app.applicationDidFinishLaunching();
        return;
    }
    prepare();
    GameManager* manager = GameManager::sharedGameManager();
    manager->applyPlayerOptions();
    manager->setCurrentAreaA(*options.area);
    manager->setCurrentAreaB(*options.level);
    manager->runSceneWithID(kGameScene);
}

// Everything due once `frame_` steps have run: lifts of earlier taps first,
// then the script's actions in order.
void SimSession::applyInput()
{
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    for (auto it = lifts_.begin(); it != lifts_.end();) {
        if (it->frame > frame_) {
            ++it;
            continue;
        }
        touches.touchEnded(it->id, it->location);
        it = lifts_.erase(it);
    }
    // Stops at the first action not yet due, so the script must be sorted by time. nextAction_
    // never goes back, so a second call at the same step repeats nothing.
    while (nextAction_ < actions_.size() && frameAt(actions_[nextAction_].seconds) <= frame_) {
        const InputAction& action = actions_[nextAction_++];
        switch (action.kind) {
        case InputAction::Kind::KeyDown:
            eng::KeyboardControls::instance().keyDown(action.key);
            break;
        case InputAction::Kind::KeyUp:
            eng::KeyboardControls::instance().keyUp(action.key);
            break;
        case InputAction::Kind::Tap: {
            // Script positions are scaled to world units: (100, 50) at a factor of 2 becomes (200,
            // 100).
            const float scale = float(GameManager::sharedGameManager()->scaleFactor());
            const eng::Vec2 world{action.x * scale, action.y * scale};
            const int id = nextTouch_++;
            touches.touchBegan(id, world);
            // Due one step later, so the game runs a step with the finger down: a tap at step 12
            // lifts at step 13. Its own id keeps it apart from other taps.
            lifts_.push_back({frame_ + 1, id, world});
            break;
        }
        }
    }
    if (player_) player_->deliverDue();
}

namespace {

// The thread's CPU time, which a loaded machine does not inflate.
double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

} // namespace

// Input is applied before the counter rises: an action at 0 s reaches the game ahead of the first
// step, whose events carry frame 1.
void SimSession::advance()
{
    if (player_) player_->deliverDue();
    applyInput();
    ++frame_;
    monitor_.setFrame(frame_);
    // The two clocks enclose the step alone, which keeps input delivery and the monitor's work out
    // of the figures.
    const double cpuBegin = threadCpuMicroseconds();
    const auto begin = std::chrono::steady_clock::now();
    platform_->step(false);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - begin;
    const double cpu = threadCpuMicroseconds() - cpuBegin;
    monitor_.poll();
    steps_.record(cpu, monitor_.objectsInPlay());
    steps_.recordWall(took.count());
}

// Draws without counting a step: frame_ and the timing figures stay as they were.
std::vector<std::uint8_t> SimSession::drawFrame()
{
    eng::Director::instance().drawScene();
    return platform_->renderer().readPixels();
}

bool SimSession::saveFrame(const std::string& file)
{
    eng::Director::instance().drawScene();
    return platform_->renderer().savePNG(file);
}
