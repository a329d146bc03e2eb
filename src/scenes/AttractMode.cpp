#include "scenes/AttractMode.h"

#include "core/Director.h"
#include "core/Random.h"
#include "core/Scheduler.h"
#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "manager/Settings.h"
#include "scenes/AttractPrompt.h"
#include "ui/GameOverLayer.h"

#include <vector>

namespace {

bool hasGameOver(const eng::Node& scene)
{
    for (const eng::RefPtr<eng::Node>& child : scene.getChildren())
        if (dynamic_cast<const GameOverLayer*>(child.get()) != nullptr) return true;
    return false;
}

} // namespace

std::pair<int, int> AttractMode::levelToShow(const Progress& progress, unsigned draw)
{
    std::vector<std::pair<int, int>> open;
    for (int area = 1; area <= GameRules::kAreas; ++area)
        for (int level = 1; level <= GameRules::kLevelsPerArea; ++level)
            if (progress.isOpen(area, level)) open.emplace_back(area, level);
    if (open.empty()) return {1, 1};
    return open[draw % open.size()];
}

eng::RefPtr<AttractMode> AttractMode::start(bool keysInUse)
{
    eng::RefPtr<AttractMode> mode(new AttractMode());
    if (!mode->init()) return nullptr;
    mode->begin(keysInUse);
    return mode;
}

AttractMode::~AttractMode()
{
    eng::KeyboardControls::instance().removeListener(this);
    if (pilot) pilot->stop();
}

void AttractMode::begin(bool keysInUse)
{
    GameManager* manager = GameManager::sharedGameManager();
    trackBefore = Settings().lastTrack();
    // Picked from the player's own progress, before it is put aside; the
    // draw comes back with the random state when the show ends.
    const Progress player;
    const unsigned draw = eng::arc4random();
    manager->setWatching(true);
    level = levelToShow(player, draw);
    manager->resetVariables();
    manager->setCurrentAreaA(level.first);
    manager->setCurrentAreaB(level.second);
    playing = true;

    pilot = Autopilot::create();
    prompt = AttractPrompt::create(keysInUse, [this] { stop(); });
    eng::KeyboardControls::instance().addListener(this);
    eng::Director::instance().getScheduler().scheduleUpdate(this, kUpdatePriority, false);
    manager->runSceneWithID(kGameScene);
    if (pilot) pilot->start();
}

void AttractMode::stop()
{
    if (!playing) return;
    // The scheduler may hold the last reference; it goes at the end of this call.
    const eng::RefPtr<AttractMode> keep(this);
    playing = false;
    eng::Director& director = eng::Director::instance();
    director.getScheduler().unscheduleUpdate(this);
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    keys.removeListener(this);
    if (pilot) pilot->stop();
    // The show may have left keys held or its pause menu open.
    keys.releaseAll();
    director.resume();

    GameManager* manager = GameManager::sharedGameManager();
    manager->setWatching(false);
    manager->runSceneWithID(kTitleScene);
    // The title comes back with the music it had (its own choice depends on
    // how the run first reached it).
    if (!trackBefore.empty() && Settings().lastTrack() != trackBefore)
        manager->playBackgroundTrack(trackBefore.c_str());
}

void AttractMode::showPrompt()
{
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!prompt || scene == nullptr || prompt->getParent() == scene) return;
    if (dynamic_cast<GameScene*>(scene) == nullptr) return;
    if (prompt->getParent() != nullptr) prompt->removeFromParent(false);
    scene->addChild(prompt.get(), kPromptZ, kPromptTag);
    sceneShown = true;
}

bool AttractMode::showIsOver() const
{
    if (seconds >= kLongestSeconds) return true;
    auto* game = dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene());
    // Until the game scene has come, the title is still leaving.
    if (game == nullptr) return sceneShown;
    if (hasGameOver(*game)) return true;
    const GameLevel* shown = game->getLevel();
    return shown == nullptr || shown->getChildByTag(GameRules::kTallyTag) != nullptr;
}

void AttractMode::update(float dt)
{
    if (!playing) return;
    seconds += dt;
    showPrompt();
    if (showIsOver()) stop();
}

void AttractMode::onKeyDown(const std::string& /*keyName*/)
{
    if (pilot && pilot->isPressingKeys()) return;
    stop();
}

void AttractMode::onPointerMoved(eng::Vec2 /*world*/) { stop(); }
