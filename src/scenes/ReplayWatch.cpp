/*
 * Plays a replay through the game's real scenes while the viewer's input drives the watch instead
 * of the game. begin() switches the game to watching, installs this node as input filter and
 * scheduled update, and starts the player; update() then keeps the bar on the running scene and
 * leaves once the player is done. The filter methods pass input on while the player is delivering
 * and otherwise turn it into pause, speed, skip or leave. The `watching` flag guards those actions
 * and finish(), which undoes what begin() set up.
 */
#include "scenes/ReplayWatch.h"

#include "core/Director.h"
#include "core/Scheduler.h"
#include "input/KeyboardControls.h"
#include "input/TouchDispatcher.h"
#include "manager/DisplayMetrics.h"
#include "manager/GameManager.h"
#include "manager/Settings.h"

#include <cctype>

namespace {

// Above everything the game's scenes show.
constexpr int kBarZ = 100000;

std::string lowered(const std::string& name)
{
    std::string out = name;
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast.
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

ReplayWatch::ReplayWatch(Replay replay, SceneTypes returnTo)
    : player(std::make_unique<ReplayPlayer>(std::move(replay))), returnTo(returnTo)
{
}

ReplayWatch::~ReplayWatch() { finish(); }

eng::RefPtr<ReplayWatch> ReplayWatch::start(Replay replay, SceneTypes returnTo)
{
    // begin() reads the first segment, so a replay without one is refused here.
    if (replay.segments.empty()) return nullptr;
    eng::RefPtr<ReplayWatch> watch(new ReplayWatch(std::move(replay), returnTo));
    if (!watch->init()) return nullptr;
    watch->begin();
    return watch;
}

void ReplayWatch::begin()
{
    GameManager* manager = GameManager::sharedGameManager();
    // The last track started is the one playing, read while the player's
    // store is still the one followed.
    trackBefore = manager->isBackgroundTrackPlaying() ? Settings().lastTrack() : std::string();
    // The screen the watch returns to goes back where it went before.
    const SceneTypes now = manager->getCurrentScene();
    cameFrom = now == returnTo ? manager->getPreviousScene() : now;
    const ReplayLevelStart& first = player->replay().segments.front().start;
    manager->setWatching(true, {float(first.windowWidth), float(first.windowHeight)});
    watching = true;
    // The bar is laid out for the window size the first level was recorded at, the same size
    // setWatching() was given, not for the viewer's window.
    const eng::Size field = DisplayMetrics::forWindow({float(first.windowWidth), float(first.windowHeight)}).playField;
    bar = ReplayWatchBar::create(field, [this](ReplayWatchBar::Control control) {
        switch (control) {
        case ReplayWatchBar::Control::PauseOrPlay:
            togglePause();
            break;
        case ReplayWatchBar::Control::Faster:
            faster();
            break;
        case ReplayWatchBar::Control::Next:
            nextLevel();
            break;
        case ReplayWatchBar::Control::Leave:
            leave();
            break;
        }
    });
    eng::Director& director = eng::Director::instance();
    eng::KeyboardControls::instance().setFilter(this);
    director.getTouchDispatcher().setFilter(this);
    director.getScheduler().scheduleUpdate(this, 0, false);
    player->start();
    applySpeed();
    showBar();
    // A player that is already done after start() ends the watch here instead of at the next
    // update.
    if (player->done()) leave();
}

void ReplayWatch::applySpeed() const
{
    // Pausing is speed 0 at the director and leaves speedIndex alone: paused at 4x, Play goes on
    // at 4x.
    eng::Director::instance().setSpeed(paused ? 0 : getSpeed());
    if (bar) bar->show(paused, getSpeed());
}

void ReplayWatch::togglePause()
{
    if (!watching) return;
    paused = !paused;
    applySpeed();
}

void ReplayWatch::faster()
{
    if (!watching) return;
    // From index 3 (8x), (3 + 1) % 4 gives 0, which is 1x.
    speedIndex = (speedIndex + 1) % int(std::size(kSpeeds));
    paused = false;
    applySpeed();
}

void ReplayWatch::nextLevel()
{
    if (!watching) return;
    if (!player->skipToNextLevel()) leave();
}

void ReplayWatch::leave()
{
    if (!watching) return;
    // The watching state is undone before the scene is switched, so the returning screen starts
    // with the game's own state.
    finish();
    GameManager* manager = GameManager::sharedGameManager();
    manager->runSceneWithID(returnTo);
    // Set after the switch, so that cameFrom has the last word on the previous scene.
    manager->setPreviousScene(cameFrom);
}

void ReplayWatch::finish()
{
    if (!watching) return;
    // Cleared first, so a further call, such as the one from the destructor after leave(), does
    // nothing.
    watching = false;
    player->stop();
    eng::Director& director = eng::Director::instance();
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    // Each filter is removed only if it is still this watch; one installed later by something else
    // stays.
    if (keys.getFilter() == this) keys.setFilter(nullptr);
    if (director.getTouchDispatcher().getFilter() == this) director.getTouchDispatcher().setFilter(nullptr);
    director.getScheduler().unscheduleUpdate(this);
    director.setSpeed(1);
    // The replay may have left keys held or its pause menu open.
    keys.releaseAll();
    director.resume();
    if (bar) bar->removeFromParent(true);
    // The music of the screen the watch began on (none if it had none),
    // while the store the track's name goes to is still the scratch one.
    GameManager* manager = GameManager::sharedGameManager();
    const std::string played = Settings().lastTrack();
    // Nothing is restored if no track was started during the watch, or if the last one started is
    // the earlier track and music is still playing.
    if (!played.empty() && (played != trackBefore || !manager->isBackgroundTrackPlaying()))
        manager->restoreBackgroundTrack(trackBefore);
    manager->setWatching(false);
}

void ReplayWatch::showBar()
{
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!bar || scene == nullptr || bar->getParent() == scene) return;
    // The watch's own reference keeps the bar alive between the two parents.
    if (bar->getParent() != nullptr) bar->removeFromParent(false);
    // The scenes are scaled to the window; the bar lies in the field's points.
    scene->addChild(bar.get(), kBarZ);
}

void ReplayWatch::update(float /*dt*/)
{
    if (!watching) return;
    showBar();
    if (player->done()) leave();
}

bool ReplayWatch::takesKey(const std::string& keyName, bool down)
{
    // The replay's input comes through this same filter and must go on to the game; true means the
    // key was taken.
    if (replaysOwn()) return false;
    // Releases are taken without effect, so the game gets no key-up for a press it never saw.
    if (!down) return true;
    const std::string key = lowered(keyName);
    if (key == "space" || key == "p") {
        togglePause();
    } else if (key == "f") {
        faster();
    } else if (key == "n" || key == "down") {
        nextLevel();
    } else if (key == "escape" || key == "backspace") {
        leave();
    } else if (bar) {
        // Other keys may mean something to the bar; they go by the name as it came, not the
        // lowered one.
        bar->onMenuKey(menuKeyFor(keyName));
    }
    return true;
}

bool ReplayWatch::takesGamepadButton(eng::GamepadButton button, bool down)
{
    if (replaysOwn()) return false;
    if (!down) return true;
    switch (button) {
    case eng::GamepadButton::Start:
        togglePause();
        break;
    case eng::GamepadButton::B:
        leave();
        break;
    case eng::GamepadButton::A:
        if (bar) bar->onMenuKey(MenuKey::Confirm);
        break;
    case eng::GamepadButton::DPadLeft:
        if (bar) bar->onMenuKey(MenuKey::Left);
        break;
    case eng::GamepadButton::DPadRight:
        if (bar) bar->onMenuKey(MenuKey::Right);
        break;
    case eng::GamepadButton::DPadDown:
        nextLevel();
        break;
    case eng::GamepadButton::DPadUp:
        faster();
        break;
    case eng::GamepadButton::X:
    case eng::GamepadButton::Y:
    case eng::GamepadButton::Back:
    case eng::GamepadButton::LeftShoulder:
    case eng::GamepadButton::RightShoulder:
        break; // taken from the game all the same
    }
    return true;
}

// The stick has no use in the watch and is only kept from the game.
bool ReplayWatch::takesGamepadStickX(float /*x*/) { return !replaysOwn(); }

bool ReplayWatch::takesPointerMoved(eng::Vec2 world)
{
    if (replaysOwn()) return false;
    if (bar) bar->onHover(world);
    return true;
}

bool ReplayWatch::takesTouch(eng::InputObserver::TouchPhase phase, int /*id*/, eng::Vec2 world)
{
    if (replaysOwn()) return false;
    // The bar can be pressed only while it is on screen.
    if (bar && bar->getParent() != nullptr) bar->onTouch(phase, world);
    return true;
}
