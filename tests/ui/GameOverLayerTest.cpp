// The game-over screen: shown two seconds after the last ship is lost, with
// its music and pictures, deaf to touches, and 7.0 s later a fresh game at
// the title.
#include "UiTestFixture.h"

#include "data/UserStore.h"
#include "input/KeyboardControls.h"
#include "input/TouchDispatcher.h"
#include "manager/GameRules.h"
#include "player/ControllerLayer.h"
#include "ui/GameOverLayer.h"
#include "ui/PauseLayer.h"

namespace {

class GameOverLayerTest : public UiTestFixture {
  protected:
    // The scene's game-over layer (it shares its tag with the HUD), or null.
    static GameOverLayer* gameOverLayerOf(const eng::Node* scene)
    {
        for (const auto& child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<GameOverLayer*>(child.get())) return layer;
        }
        return nullptr;
    }
    GameManager* manager() const { return GameManager::sharedGameManager(); }
    // A finger down and up at a play-field point.
    void tap(eng::Vec2 point)
    {
        const float scale = float(manager()->scaleFactor());
        eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
        touches.touchBegan(nextTouch, {point.x * scale, point.y * scale});
        touches.touchEnded(nextTouch, {point.x * scale, point.y * scale});
        ++nextTouch;
    }
    int nextTouch = 1;
};

TEST_F(GameOverLayerTest, TheLastLossShowsTheScreenAndNineSecondsLaterAFreshGameAtTheTitle)
{
    manager()->setCurrentAreaA(2);
    manager()->setCurrentAreaB(3);
    GameScene* scene = startGameScene();
    ASSERT_NE(scene, nullptr);
    runSteps(1);
    manager()->setCurrentScore(4560);
    manager()->setCurrentLives(0);
    manager()->registerDeath();

    runSeconds(1.95);
    EXPECT_EQ(gameOverLayerOf(scene), nullptr);
    EXPECT_NE(scene->getLevel(), nullptr);
    runSeconds(0.1);
    // The level is gone behind the screen.
    EXPECT_EQ(scene->getLevel(), nullptr);
    // Held: the title scene replaces the game scene and the layer with it.
    const eng::RefPtr<GameOverLayer> screen(gameOverLayerOf(scene));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTag(), GameRules::kGameOverTag);
    EXPECT_EQ(screen->getZOrder(), GameScene::kGameOverZ);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(audio().currentMusic(), "bgm_game_over.mp4");

    // Touches anywhere change nothing.
    const float scale = float(manager()->scaleFactor());
    const eng::Size field = manager()->contentSize();
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    touches.touchBegan(1, {field.width / 2 * scale, field.height / 2 * scale});
    touches.touchEnded(1, {field.width / 2 * scale, field.height / 2 * scale});

    runSeconds(6.8);
    EXPECT_EQ(manager()->getCurrentScene(), kGameScene);
    EXPECT_EQ(manager()->getCurrentScore(), 4560);
    int steps = 0;
    while (manager()->getCurrentScene() != kTitleScene && steps < 12) {
        runSteps(1);
        ++steps;
    }
    // 9.0 s after the loss: 1 + 117 + 6 + 408 steps before, 540 in all.
    EXPECT_EQ(1 + 117 + 6 + 408 + steps, 541);
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(manager()->getCurrentScore(), 0);
    EXPECT_EQ(manager()->getCurrentLives(), 5);
    EXPECT_EQ(manager()->getCurrentAreaA(), 1);
    EXPECT_EQ(manager()->getCurrentAreaB(), 1);
    EXPECT_TRUE(store().getBool("GameOver"));
    // The title, told the story was skipped, plays its own music (and
    // clears the flag).
    runSteps(1);
    EXPECT_EQ(audio().currentMusic(), "bgm_title.mp4");
}

// The pause button is hidden behind the screen but once answered a tap at
// its place, P and Escape: the menu opened over "GAME OVER", stopped the
// clock and its Restart built a level behind the picture.
TEST_F(GameOverLayerTest, ThePauseButtonPlaceAndThePauseKeysDoNothingOnTheScreen)
{
    GameScene* scene = startGameScene();
    ASSERT_NE(scene, nullptr);
    runSteps(1);
    const eng::Node* controller = scene->getChildByTag(GameRules::kControllerTag);
    ASSERT_NE(controller, nullptr);
    const eng::Node* pauseButton = controller->getChildByTag(ControllerLayer::kPauseTag);
    ASSERT_NE(pauseButton, nullptr);
    const float scale = float(manager()->scaleFactor());
    const eng::Vec2 pausePlace{pauseButton->getPosition().x * scale, pauseButton->getPosition().y * scale};
    manager()->setCurrentLives(0);
    manager()->registerDeath();
    runSteps(123);
    ASSERT_NE(gameOverLayerOf(scene), nullptr);
    int steps = 123;

    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    touches.touchBegan(1, pausePlace);
    runSteps(3);
    touches.touchEnded(1, pausePlace);
    for (const char* key : {"P", "Escape"}) {
        keys.keyDown(key);
        runSteps(3);
        keys.keyUp(key);
    }
    runSteps(3);
    steps += 12;
    const auto* menu = dynamic_cast<const PauseLayer*>(scene->getChildByTag(GameRules::kPauseTag));
    EXPECT_TRUE(menu == nullptr || !menu->isVisible()) << "the pause menu opened over the screen";
    EXPECT_FALSE(eng::Director::instance().isPaused());
    EXPECT_EQ(scene->getLevel(), nullptr);
    EXPECT_EQ(audio().currentMusic(), "bgm_game_over.mp4");

    // The title still comes 9.0 s after the loss.
    while (manager()->getCurrentScene() != kTitleScene && steps < 600) {
        runSteps(1);
        ++steps;
    }
    EXPECT_EQ(steps, 540);
}

// In the two seconds between the last loss and the screen the pause menu
// still opens; a confirmed Restart starts the level again with the lives
// it began with and the game over that was on its way never comes, and a
// confirmed End Game leads to the title and stays there.
TEST_F(GameOverLayerTest, ARestartOrEndGameFromThePauseMenuCancelsTheComingScreen)
{
    struct Case {
        const char* name;
        eng::Vec2 button; // from the screen centre, on the main screen
        SceneTypes scene; // where the game is 10 s later
    };
    const Case cases[] = {{"restart", {38, 2}, kGameScene}, {"end game", {0, -18}, kTitleScene}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager()->setCurrentAreaA(1);
        manager()->setCurrentAreaB(2);
        manager()->setCurrentLives(3);
        GameScene* scene = startGameScene();
        ASSERT_NE(scene, nullptr);
        runSteps(1);
        const int startLives = store().getInt("RestoreLives");
        const eng::Node* controller = scene->getChildByTag(GameRules::kControllerTag);
        ASSERT_NE(controller, nullptr);
        const eng::Vec2 pauseButton = controller->getChildByTag(ControllerLayer::kPauseTag)->getPosition();
        manager()->setCurrentLives(0);
        manager()->registerDeath();
        runSeconds(0.5);

        // The pause button answers a finger held over a step or two.
        const float scale = float(manager()->scaleFactor());
        eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
        touches.touchBegan(nextTouch, {pauseButton.x * scale, pauseButton.y * scale});
        runSteps(2);
        touches.touchEnded(nextTouch++, {pauseButton.x * scale, pauseButton.y * scale});
        const auto* menu = dynamic_cast<const PauseLayer*>(scene->getChildByTag(GameRules::kPauseTag));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        const eng::Size field = manager()->contentSize();
        const eng::Vec2 centre{field.width / 2, field.height / 2};
        tap(centre + c.button);
        tap(centre + eng::Vec2{38, -15}); // the confirmation's button
        audio().clear();
        runSeconds(10);

        EXPECT_EQ(manager()->getCurrentScene(), c.scene);
        EXPECT_EQ(countAudio(eng::AudioEvent::Kind::PlayMusic, "bgm_game_over.mp4"), 0);
        if (c.scene == kGameScene) {
            EXPECT_EQ(gameOverLayerOf(scene), nullptr);
            EXPECT_NE(scene->getLevel(), nullptr);
            EXPECT_EQ(manager()->getCurrentLives(), startLives);
        }
        eng::Director::instance().reset();
    }
}

TEST_F(GameOverLayerTest, TheScreenFillsTheFieldWithItsPictures)
{
    eng::Scene* scene = startBareScene();
    eng::RefPtr<GameOverLayer> screen = GameOverLayer::create();
    ASSERT_TRUE(screen);
    scene->addChild(screen.get(), GameScene::kGameOverZ, GameRules::kGameOverTag);
    const eng::Size field = manager()->contentSize();
    ASSERT_EQ(screen->getChildrenCount(), 1u);
    const eng::Node* batch = screen->getChildren().front().get();
    ASSERT_EQ(batch->getChildrenCount(), 3u);
    const auto& pictures = batch->getChildren();
    EXPECT_TRUE(shows(pictures[0].get(), "Color-Black.png"));
    EXPECT_EQ(pictures[0]->boundingBox().size, field);
    EXPECT_TRUE(shows(pictures[1].get(), "GameOver-BG.png"));
    EXPECT_EQ(pictures[1]->getPosition(), (eng::Vec2{field.width / 2, field.height / 2 - 3}));
    EXPECT_TRUE(shows(pictures[2].get(), "Text-GameOver.png"));
    EXPECT_EQ(pictures[2]->getPosition(), (eng::Vec2{field.width / 2, field.height / 2 + 31}));
}

TEST_F(GameOverLayerTest, ASecondCallDoesNothing)
{
    startBareScene();
    eng::RefPtr<GameOverLayer> screen = GameOverLayer::create();
    ASSERT_TRUE(screen);
    bareScene->addChild(screen.get());
    screen->tryAgainTap();
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    manager()->setCurrentScore(777);
    manager()->setStorySkipped(false);
    screen->tryAgainTap();
    EXPECT_EQ(manager()->getCurrentScore(), 777);
    EXPECT_FALSE(manager()->getStorySkipped());
    runSeconds(8);
    EXPECT_EQ(manager()->getCurrentScore(), 777);
}

} // namespace
