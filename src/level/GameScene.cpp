#include "level/GameScene.h"

#include "actions/Actions.h"
#include "core/DetMath.h"
#include "level/GameLevel.h"
#include "levels/LevelCatalogue.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "manager/Progress.h"
#include "player/ControllerLayer.h"
#include "player/Shuttle.h"
#include "ui/FirstLevelHints.h"
#include "ui/GameOverLayer.h"
#include "ui/HUDLayer.h"
#include "ui/LevelCompleteLayer.h"
#include "ui/LevelStartLayer.h"
#include "ui/PauseLayer.h"

#include <cmath>

namespace {

// The ship leaves at 80 points per second, 32 points beyond the right edge.
constexpr float kExitSpeed = 80.0f;
constexpr float kExitMargin = 32.0f;
constexpr float kDegreesPerRadian = 57.29578f;
// The wait between the last ship's loss and the game-over screen.
constexpr float kGameOverDelay = 2.0f;
constexpr int kPendingGameOverTag = 1;

} // namespace

eng::RefPtr<GameScene> GameScene::create() { return eng::createWithInit<GameScene>(); }

bool GameScene::init() { return eng::Scene::init(); }

GameScene::~GameScene()
{
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->getPlayEvents() == this) manager->setPlayEvents(nullptr);
}

// The manager reports pauses and the game's end to the scene on screen.
void GameScene::onEnter()
{
    eng::Scene::onEnter();
    GameManager::sharedGameManager()->setPlayEvents(this);
}

void GameScene::onExit()
{
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->getPlayEvents() == this) manager->setPlayEvents(nullptr);
    eng::Scene::onExit();
}

eng::RefPtr<GameScene> GameScene::scene()
{
    eng::RefPtr<GameScene> scene = create();
    if (!scene) return nullptr;
    if (eng::RefPtr<HUDLayer> hud = HUDLayer::create()) scene->addChild(hud.get(), kHUDZ, GameRules::kHUDTag);
    if (eng::RefPtr<PauseLayer> pause = PauseLayer::create()) {
        pause->setPlayEvents(scene.get());
        scene->addPauseMenu(pause.get());
    }
    if (eng::RefPtr<ControllerLayer> controller = ControllerLayer::create()) {
        controller->setPlayEvents(scene.get());
        scene->addControls(controller.get());
    }
    // A game is in progress: the next launch resumes it (not flushed here).
    Progress().setGameOver(false);
    if (RunObserver* run = GameManager::sharedGameManager()->getRunObserver()) run->levelStarting(false);
    restartCurrentLevel(scene.get());
    const GameManager* manager = GameManager::sharedGameManager();
    if (eng::RefPtr<FirstLevelHints> hints =
            FirstLevelHints::createFor(manager->getCurrentAreaA(), manager->getCurrentAreaB()))
        scene->addChild(hints.get(), FirstLevelHints::kZ, FirstLevelHints::kTag);
    return scene;
}

namespace {

// The layer while it is alive and still a child of `scene`.
template <class T> T* ifChildOf(const eng::WeakRef<T>& layer, const eng::Node* scene)
{
    T* node = layer.get();
    return node != nullptr && node->getParent() == scene ? node : nullptr;
}

} // namespace

void GameScene::addLevel(GameLevel* level)
{
    if (level == nullptr) return;
    addChild(level, kLevelZ, GameRules::kLevelTag);
    level_ = level;
}

void GameScene::addControls(ControllerLayer* controls)
{
    if (controls == nullptr) return;
    addChild(controls, kControllerZ, GameRules::kControllerTag);
    controls_ = controls;
}

void GameScene::addPauseMenu(PauseLayer* menu)
{
    if (menu == nullptr) return;
    addChild(menu, kPauseZ, GameRules::kPauseTag);
    pauseMenu_ = menu;
}

GameLevel* GameScene::getLevel() const { return ifChildOf(level_, this); }

ControllerLayer* GameScene::getControls() const { return ifChildOf(controls_, this); }

PauseLayer* GameScene::getPauseMenu() const { return ifChildOf(pauseMenu_, this); }

void GameScene::loadLevelForAreaAB(int area, int level, GameScene* scene)
{
    if (scene == nullptr) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->setShuttleFuel(100);
    manager->setShuttleShields(100);
    manager->setCurrentAstronauts(0);
    ControllerLayer* controller = scene->getControls();
    if (eng::RefPtr<LevelStartLayer> banner = LevelStartLayer::create())
        scene->addChild(banner.get(), kBannerZ, GameRules::kBannerTag);
    // The old level goes with its timers and actions: it is never shown
    // again. Whatever holds the level's place goes, whoever put it there.
    scene->removeChildByTag(GameRules::kLevelTag, true);
    const LevelDefinition* definition = LevelCatalogue::find(area, level);
    eng::RefPtr<GameLevel> next = definition != nullptr ? GameLevel::create(*definition) : nullptr;
    if (!next) {
        // Nothing to play (a level damaged data left out): back to the choice
        // of levels rather than an empty field.
        scene->scheduleOnce(&GameScene::leaveMissingLevel, 0);
        return;
    }
    if (controller != nullptr) {
        next->connectControlsWithDPad(controller->getDpad(), controller->getBbutton(), controller->getAbutton());
    }
    next->setPlayEvents(scene);
    scene->addLevel(next.get());
}

void GameScene::leaveMissingLevel(float) { GameManager::sharedGameManager()->runSceneWithID(kLevelSelectScene); }

void GameScene::restartCurrentLevel(GameScene* scene)
{
    GameManager* manager = GameManager::sharedGameManager();
    loadLevelForAreaAB(manager->getCurrentAreaA(), manager->getCurrentAreaB(), scene);
}

void GameScene::loadNextLevel()
{
    GameManager* manager = GameManager::sharedGameManager();
    const LevelDefinition* next = LevelCatalogue::after(manager->getCurrentAreaA(), manager->getCurrentAreaB());
    if (next == nullptr) {
        // Past the last level the game ends through the tally; nothing else
        // is left to play.
        scheduleOnce(&GameScene::leaveMissingLevel, 0);
        return;
    }
    manager->setCurrentAreaA(next->area);
    manager->setCurrentAreaB(next->level);
    if (RunObserver* run = manager->getRunObserver()) run->levelStarting(true);
    loadLevelForAreaAB(next->area, next->level, this);
}

void GameScene::levelCompleted()
{
    GameLevel* level = getLevel();
    if (level == nullptr) return;
    if (eng::RefPtr<LevelCompleteLayer> tally = LevelCompleteLayer::create()) {
        tally->setPlayEvents(this);
        level->addChild(tally.get(), kTallyZ, GameRules::kTallyTag);
    }
    Shuttle* ship = level->getShip();
    if (ship == nullptr) return;
    const eng::Size content = GameManager::sharedGameManager()->contentSize();
    const eng::Vec2 p = ship->getPosition();
    const eng::Vec2 t{content.width + kExitMargin, content.height / 2};
    const float d = p.distance(t);
    // The path's angle; a ship already on the exit point keeps angle 0.
    const float a = t.x == p.x && t.y == p.y ? 0.0f : eng::atan((t.y - p.y) / (t.x - p.x)) * kDegreesPerRadian;
    const float heading = (t.x < p.x ? 270.0f : 90.0f) - a;
    ship->runAction(
        eng::Sequence::create({eng::RotateTo::create(0.5f, heading), eng::MoveTo::create(d / kExitSpeed, t)}).get());
    schedule(&GameScene::hideShuttle, d / kExitSpeed + 1.0f);
}

void GameScene::hideShuttle(float)
{
    unschedule(&GameScene::hideShuttle);
    if (GameLevel* level = getLevel()) {
        if (Shuttle* ship = level->getShip()) ship->setVisible(false);
    }
}

void GameScene::gameOver()
{
    eng::RefPtr<eng::Sequence> pending = eng::Sequence::create(
        {eng::DelayTime::create(kGameOverDelay), eng::CallFunc::create(this, &GameScene::runGameOver)});
    pending->setTag(kPendingGameOverTag);
    runAction(pending.get());
}

void GameScene::runGameOver()
{
    removeChildByTag(GameRules::kLevelTag, true);
    // The game-over screen takes no touches and no keys but its own
    // shortcut: the controls and the pause menu leave with the level, so
    // nothing can open the menu over it or restart a level behind it.
    removeChildByTag(GameRules::kControllerTag, true);
    removeChildByTag(GameRules::kPauseTag, true);
    GameManager* manager = GameManager::sharedGameManager();
    if (RunObserver* run = manager->getRunObserver()) run->runEnded(RunObserver::RunEnd::GameOver);
    manager->submitScore();
    if (eng::RefPtr<GameOverLayer> screen = GameOverLayer::create())
        addChild(screen.get(), kGameOverZ, GameRules::kGameOverTag);
}

void GameScene::levelWon() { levelCompleted(); }

void GameScene::pauseRequested()
{
    if (PauseLayer* menu = getPauseMenu()) menu->showPauseMenu();
}

// A restart in the wait before the game-over screen starts a new game of
// the level: the screen no longer comes. (Ending the game cancels the wait
// with the scene, which the title replaces.)
void GameScene::restartLevel()
{
    stopActionByTag(kPendingGameOverTag);
    if (RunObserver* run = GameManager::sharedGameManager()->getRunObserver()) run->levelStarting(true);
    restartCurrentLevel(this);
}

void GameScene::nextLevel() { loadNextLevel(); }

void GameScene::showPoints(int points, eng::Vec2 position)
{
    if (GameLevel* level = getLevel()) level->showPoints(points, position);
}

void GameScene::shipSpawned()
{
    if (ControllerLayer* controls = getControls()) controls->blinkReady();
}

void GameScene::shipRelaunched()
{
    if (GameLevel* level = getLevel()) level->spawnShuttle();
}

void GameScene::intrusionEnded()
{
    if (GameLevel* level = getLevel()) level->levelProgressCheck();
}
