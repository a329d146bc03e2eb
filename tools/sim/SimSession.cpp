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

std::uint64_t SimSession::frameAt(double seconds) { return std::uint64_t(std::llround(seconds * kStepsPerSecond)); }

SimSession::SimSession(const SimOptions& options, std::vector<InputAction> actions, const std::string& storeFolder,
                       std::ostream& events, eng::UserStore::Durability storeDurability)
    : monitor_(events), actions_(std::move(actions))
{
    // Reset first, so a previous run's scene never meets this run's platform.
    eng::Director::instance().reset();
    platform_ = std::make_unique<eng::HeadlessPlatform>(options.windowWidth, options.windowHeight, storeFolder,
                                                        gameIdentity(), storeDurability);
    GameManager::sharedGameManager()->restoreStartValues();
    eng::Random::instance().seed(options.seed);
    eng::RecordingAudioEngine& audio = platform_->audio();
    audio.setObserver(
        [this, &audio](const eng::AudioEvent& event) { monitor_.onAudio(event, audio.getBackgroundMusicVolume()); });
    start(options);
    monitor_.poll();
    if (options.autopilot) {
        autopilot_ = Autopilot::create();
        if (autopilot_) autopilot_->start();
    }
}

SimSession::~SimSession()
{
    platform_->audio().setObserver(nullptr);
    eng::Director::instance().reset();
}

void SimSession::start(const SimOptions& options)
{
    if (!options.area) {
        GameApplication app;
        app.applicationDidFinishLaunching();
        return;
    }
    // What the program does before its first scene, then the loading
    // scene's sheet load, then straight into play.
    GameApplication::loadDefaults();
    eng::Director::instance().setAnimationInterval(1.0 / kStepsPerSecond);
    SceneTable::install();
    GameManager* manager = GameManager::sharedGameManager();
    manager->loadLocalizedSpriteFrames();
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
            const float scale = float(GameManager::sharedGameManager()->scaleFactor());
            const eng::Vec2 world{action.x * scale, action.y * scale};
            const int id = nextTouch_++;
            touches.touchBegan(id, world);
            lifts_.push_back({frame_ + 1, id, world});
            break;
        }
        }
    }
}

void SimSession::advance()
{
    applyInput();
    ++frame_;
    monitor_.setFrame(frame_);
    const auto begin = std::chrono::steady_clock::now();
    platform_->step(false);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - begin;
    monitor_.poll();
    steps_.record(took.count(), monitor_.objectsInPlay());
}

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
