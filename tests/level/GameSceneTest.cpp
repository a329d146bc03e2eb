// The game scene: its layers, the level sequence, refills on every load,
// the flight out after a won level and the game-over sequence.
#include "support/GameTestFixture.h"

#include "core/Director.h"
#include "data/UserStore.h"
#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "player/ControllerLayer.h"
#include "player/Shuttle.h"
#include "scenes/LevelSelectScene.h"
#include "ui/PauseLayer.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees between two headings, 0..180.
float turnBetween(float a, float b)
{
    // The remainder drops whole turns, and the smaller way round is taken. For 350 and 10 the
    // difference is 340, so the result is 20; for -90 and 270 it is 360, which becomes 0.
    const float diff = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(diff, 360 - diff);
}

class GameSceneTest : public GameTestFixture {
  protected:
    GameScene* startScene()
    {
        scene = GameScene::scene();
        eng::Director::instance().runWithScene(scene.get());
        return scene.get();
    }
    Shuttle* ship() const { return dynamic_cast<Shuttle*>(scene->getLevel()->getChildByTag(GameRules::kShipTag)); }

    eng::RefPtr<GameScene> scene;
};

TEST_F(GameSceneTest, TheSceneHoldsTheControlsAndTheCurrentLevelWithItsControlsConnected)
{
    GameManager::sharedGameManager()->setCurrentAreaA(2);
    GameManager::sharedGameManager()->setCurrentAreaB(3);
    store().setBool("GameOver", true);
    startScene();
    EXPECT_FALSE(store().getBool("GameOver"));
    auto* controller = dynamic_cast<ControllerLayer*>(scene->getChildByTag(GameRules::kControllerTag));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->getZOrder(), GameScene::kControllerZ);
    GameLevel* level = scene->getLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getArea(), 2);
    EXPECT_EQ(level->getLevel(), 3);
    EXPECT_EQ(level->getZOrder(), GameScene::kLevelZ);
    ASSERT_NE(ship(), nullptr);
    EXPECT_EQ(ship()->getDpad(), controller->getDpad());
    EXPECT_EQ(ship()->getBbutton(), controller->getBbutton());
    EXPECT_EQ(ship()->getAbutton(), controller->getAbutton());
}

// The scene's and the level's pointers to their parts are the children
// under the parts' tags, and let go as soon as a part leaves: a layer that
// is gone is never reached through them.
TEST_F(GameSceneTest, ThePointersToTheLevelControlsPauseMenuAndShipFollowTheChildren)
{
    startScene();
    GameLevel* level = scene->getLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level, scene->getChildByTag(GameRules::kLevelTag));
    EXPECT_EQ(scene->getControls(), scene->getChildByTag(GameRules::kControllerTag));
    EXPECT_EQ(scene->getPauseMenu(), scene->getChildByTag(GameRules::kPauseTag));
    ASSERT_NE(scene->getControls(), nullptr);
    ASSERT_NE(scene->getPauseMenu(), nullptr);
    EXPECT_EQ(level->getShip(), level->getChildByTag(GameRules::kShipTag));
    ASSERT_NE(level->getShip(), nullptr);

    // Kept alive while it leaves: the pointer still lets go.
    const eng::RefPtr<Shuttle> ship(level->getShip());
    ship->removeFromParent(true);
    EXPECT_EQ(level->getShip(), nullptr);
    level->spawnShuttle(); // without a ship it does nothing

    // A new level replaces the old one in the scene's pointer.
    GameScene::restartCurrentLevel(scene.get());
    EXPECT_NE(scene->getLevel(), nullptr);
    EXPECT_NE(scene->getLevel(), level);

    // The game-over screen takes the level, the controls and the menu away.
    scene->runGameOver();
    EXPECT_EQ(scene->getLevel(), nullptr);
    EXPECT_EQ(scene->getControls(), nullptr);
    EXPECT_EQ(scene->getPauseMenu(), nullptr);
    scene->pauseRequested(); // nothing left to open
    scene->shipSpawned();
    scene->showPoints(100, {10, 10});
    runSteps(2);
}

TEST_F(GameSceneTest, TheNextLevelFollowsInAreaOrder)
{
    struct Case {
        int area, level, nextArea, nextLevel;
    };
    // The level number goes up to 4 and then the next area starts at 1, as in 2-4 to 3-1.
    const Case cases[] = {{1, 1, 1, 2}, {1, 3, 1, 4}, {2, 4, 3, 1}, {3, 3, 3, 4}, {7, 4, 8, 1}, {8, 3, 8, 4}};
    startScene();
    GameManager* manager = GameManager::sharedGameManager();
    for (const Case& c : cases) {
        // loadNextLevel counts on from the pair in the manager, not from the level on screen. That
        // is why the cases can jump about without loading each starting level.
        manager->setCurrentAreaA(c.area);
        manager->setCurrentAreaB(c.level);
        scene->loadNextLevel();
        EXPECT_EQ(manager->getCurrentAreaA(), c.nextArea);
        EXPECT_EQ(manager->getCurrentAreaB(), c.nextLevel);
        GameLevel* level = scene->getLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getArea(), c.nextArea);
        EXPECT_EQ(level->getLevel(), c.nextLevel);
    }
    // One level at a time.
    runSteps(2);
    int levels = 0;
    // Counts the scene's children directly, since getLevel returns just one level and would not
    // reveal an old one left behind by the loads above.
    for (const auto& child : scene->getChildren())
        levels += dynamic_cast<GameLevel*>(child.get()) != nullptr;
    EXPECT_EQ(levels, 1);
}

TEST_F(GameSceneTest, EveryLoadRefillsFuelAndShieldsAndEmptiesTheAstronautsButKeepsLivesAndScore)
{
    startScene();
    GameManager* manager = GameManager::sharedGameManager();
    manager->setShuttleFuel(13);
    manager->setShuttleShields(7);
    manager->setCurrentAstronauts(5);
    manager->setCurrentLives(2);
    manager->setCurrentScore(4321);
    GameLevel* before = scene->getLevel();
    GameScene::restartCurrentLevel(scene.get());
    EXPECT_NE(scene->getLevel(), before);
    EXPECT_EQ(manager->getShuttleFuel(), 100);
    EXPECT_EQ(manager->getShuttleShields(), 100);
    EXPECT_EQ(manager->getCurrentAstronauts(), 0);
    EXPECT_EQ(manager->getCurrentLives(), 2);
    EXPECT_EQ(manager->getCurrentScore(), 4321);
}

TEST_F(GameSceneTest, APairOutsideTheCatalogueLeavesNoLevelAndReturnsToTheLevelSelect)
{
    startScene();
    ASSERT_NE(scene->getLevel(), nullptr);
    GameScene::loadLevelForAreaAB(9, 1, scene.get());
    EXPECT_EQ(scene->getLevel(), nullptr);
    EXPECT_EQ(scene->getChildByTag(GameRules::kLevelTag), nullptr);
    runSteps(10);
    EXPECT_EQ(GameManager::sharedGameManager()->getCurrentScene(), kLevelSelectScene);
}

// A level the level data left out, started as the game starts levels (from
// the level select, a resumed game or the tally), is never an empty field.
TEST_F(GameSceneTest, StartingALevelWithoutDataGoesBackToTheLevelSelect)
{
    GameManager* manager = GameManager::sharedGameManager();
    manager->setCurrentAreaA(9);
    manager->setCurrentAreaB(1);
    manager->runSceneWithID(kGameScene);
    runSteps(10);
    EXPECT_EQ(manager->getCurrentScene(), kLevelSelectScene);
    EXPECT_NE(dynamic_cast<LevelSelectScene*>(eng::Director::instance().getRunningScene()), nullptr);
}

TEST_F(GameSceneTest, TheWinningShipTurnsFliesOutAtEightyPointsPerSecondAndHidesASecondLater)
{
    startScene();
    Shuttle* s = ship();
    ASSERT_NE(s, nullptr);
    // Keep the ship's own timers and steering out of the way.
    s->unscheduleAllSelectors();
    // The ship starts out hidden, so it has to be shown or the later check that it hides would
    // prove nothing.
    s->setVisible(true);
    const eng::Size field = GameManager::sharedGameManager()->contentSize();
    const eng::Vec2 start{field.width / 4, field.height / 4};
    s->setPosition(start);
    const eng::Vec2 exit{field.width + 32, field.height / 2};
    const float d = start.distance(exit);
    // The slope of the flight in degrees; 57.29578 is 180 / pi. A level flight to the right has
    // slope 0 and heading 90, and a climb takes its angle off. On a 480 by 320 field the ship goes
    // from (120, 80) to (512, 160), a slope of about 11.5 and a heading of about 78.5.
    const float angle = std::atan((exit.y - start.y) / (exit.x - start.x)) * 57.29578f;

    scene->levelCompleted();
    runSteps(30);
    EXPECT_NEAR(turnBetween(s->getRotation(), 90 - angle), 0, 0.01);
    const int flightSteps = int(std::ceil(d / 80 * 60));
    runSteps(flightSteps);
    EXPECT_NEAR(s->getPosition().x, exit.x, 0.01);
    EXPECT_NEAR(s->getPosition().y, exit.y, 0.01);
    EXPECT_TRUE(s->isVisible());
    // Hidden d / 80 + 1.0 s after the call.
    const int hideStep = int(std::ceil((d / 80 + 1.0f) * 60 - 1e-3));
    // Stops one step before hideStep, counting the 30 and flightSteps already run. The two steps
    // after it leave one step of slack.
    runSteps(hideStep - 30 - flightSteps - 1);
    EXPECT_TRUE(s->isVisible());
    runSteps(2);
    EXPECT_FALSE(s->isVisible());
}

TEST_F(GameSceneTest, AShipRightOfTheExitTurnsTheOtherWay)
{
    startScene();
    Shuttle* s = ship();
    ASSERT_NE(s, nullptr);
    s->unscheduleAllSelectors();
    const eng::Size field = GameManager::sharedGameManager()->contentSize();
    const eng::Vec2 start{field.width + 100, field.height};
    s->setPosition(start);
    const eng::Vec2 exit{field.width + 32, field.height / 2};
    // Both differences are negative here, and their quotient loses the signs, so atan alone cannot
    // tell this flight from one up and to the right. The half turn is added by using 270 in place
    // of 90. With a height of 320 the slope is about 67 and the heading about 203, down and to the
    // left.
    const float angle = std::atan((exit.y - start.y) / (exit.x - start.x)) * 57.29578f;
    scene->levelCompleted();
    runSteps(30);
    EXPECT_NEAR(turnBetween(s->getRotation(), 270 - angle), 0, 0.01);
}

TEST_F(GameSceneTest, GameOverRemovesTheLevelTwoSecondsLater)
{
    startScene();
    scene->gameOver();
    // Two seconds are 120 steps: the level must survive the 119th and be gone after the next.
    runSteps(119);
    EXPECT_NE(scene->getLevel(), nullptr);
    runSteps(1);
    EXPECT_EQ(scene->getLevel(), nullptr);
}

} // namespace

// The manager reports pauses and the game's end only to the game scene on
// screen: a scene that has been replaced (and freed) must not hear them.
TEST_F(GameSceneTest, OnlyTheSceneOnScreenHearsFromTheManager)
{
    GameManager* manager = GameManager::sharedGameManager();
    startScene();
    runSteps(1);
    EXPECT_EQ(manager->getPlayEvents(), scene.get());

    eng::Director::instance().replaceScene(eng::Scene::create().get());
    scene.reset();
    runSteps(1);
    EXPECT_EQ(manager->getPlayEvents(), nullptr);
    manager->callGameOver();
    runSeconds(2.5);
}

// Everything the scene adds reports back to it: the level and its ship, and
// through them the objects the level releases.
TEST_F(GameSceneTest, TheLevelAndItsShipReportToTheScene)
{
    startScene();
    GameLevel* level = scene->getLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getPlayEvents(), scene.get());
    EXPECT_EQ(ship()->getPlayEvents(), scene.get());

    GameScene::restartCurrentLevel(scene.get());
    EXPECT_NE(scene->getLevel(), level) << "a restart builds a new level";
    EXPECT_EQ(scene->getLevel()->getPlayEvents(), scene.get());
    EXPECT_EQ(ship()->getPlayEvents(), scene.get());
}
