/*
 * Turns what is on screen into held keys, once per scheduler update. update() clears per-scene
 * state when the scene changes, then either flies the level through the observer and the pilot or
 * asks the menu pilot for a key. Both routes end in holdKeys(), which compares the wanted keys
 * with held_ and sends the keyboard only the differences.
 */
#include "autopilot/Autopilot.h"

#include "core/Director.h"
#include "core/Scheduler.h"
#include "input/KeyboardControls.h"
#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameManager.h"
#include "scenes/LevelSelectLayer.h"
#include "ui/GameOverLayer.h"

#include <algorithm>

namespace {

// The keyboard's names for the in-game controls.
constexpr const char* kLeftKey = "Left";
constexpr const char* kRightKey = "Right";
constexpr const char* kFireKey = "Z";
constexpr const char* kThrustKey = "X";

// Searches direct children only and returns the first match; a null parent gives null, so callers
// can pass the running scene unchecked.
template <typename T> T* childOfType(const eng::Node* parent)
{
    if (parent == nullptr) return nullptr;
    for (const eng::RefPtr<eng::Node>& child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

} // namespace

eng::RefPtr<Autopilot> Autopilot::create() { return eng::createWithInit<Autopilot>(); }

void Autopilot::start() { eng::Director::instance().getScheduler().scheduleUpdate(this, kUpdatePriority, false); }

void Autopilot::stop()
{
    eng::Director::instance().getScheduler().unscheduleUpdate(this);
    // No later update will release them, so the held keys go up here.
    holdKeys({});
}

void Autopilot::update(float)
{
    const SceneTypes scene = GameManager::sharedGameManager()->getCurrentScene();
    if (scene != lastScene_) {
        lastScene_ = scene;
        menus_.sceneChanged();
        holdKeys({});
    }
    auto* game = dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene());
    GameLevel* level = game != nullptr ? game->getLevel() : nullptr;
    // Once the game-over layer is up, control passes to answerMenus(), which lets go of the flight
    // keys.
    if (scene == kGameScene && level != nullptr && childOfType<GameOverLayer>(game) == nullptr) {
        fly(*level);
        return;
    }
    answerMenus(scene);
}

void Autopilot::fly(GameLevel& level)
{
    // What the observer remembers belongs to one level, so a different level object starts it
    // afresh.
    if (&level != lastLevel_) {
        lastLevel_ = &level;
        observer_.forget();
    }
    const PilotControls controls = pilot_.decide(observer_.look(level));
    std::vector<std::string> keys;
    if (controls.turn < 0) keys.emplace_back(kLeftKey);
    if (controls.turn > 0) keys.emplace_back(kRightKey);
    if (controls.fire) keys.emplace_back(kFireKey);
    if (controls.thrust) keys.emplace_back(kThrustKey);
    holdKeys(keys);
}

void Autopilot::answerMenus(SceneTypes scene)
{
    // A menu key is a tap: down in one step, up in the next.
    holdKeys({});
    eng::Scene* running = eng::Director::instance().getRunningScene();
    const std::string key = menus_.keyFor(scene, childOfType<LevelSelectLayer>(running));
    if (!key.empty()) holdKeys({key});
}

void Autopilot::holdKeys(const std::vector<std::string>& keys)
{
    eng::KeyboardControls& keyboard = eng::KeyboardControls::instance();
    pressing_ = true;
    // Releases come before presses, so opposite keys do not overlap: going from Left and X to
    // Right and X sends Left up, then Right down, and leaves X alone.
    for (const std::string& key : held_)
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keyboard.keyUp(key);
    for (const std::string& key : keys)
        if (std::find(held_.begin(), held_.end(), key) == held_.end()) keyboard.keyDown(key);
    held_ = keys;
    pressing_ = false;
}
