/*
 * Puts up the game-over pictures with their music, then starts over. init collects the pictures in
 * a sprite batch, or directly on the layer when there is no batch, and schedules tryAgainTap,
 * which hides the layer, resets the game and runs the title scene. The layer's visibility is the
 * guard that lets this happen once.
 */
#include "ui/GameOverLayer.h"

#include "manager/GameManager.h"
#include "render/Sprite.h"
#include "ui/RecordNews.h"
#include "ui/ScreenCover.h"

namespace {

constexpr int kBatchCapacity = 29;
constexpr float kShownSeconds = 7.0f;

} // namespace

eng::RefPtr<GameOverLayer> GameOverLayer::create() { return eng::createWithInit<GameOverLayer>(); }

bool GameOverLayer::init()
{
    if (!eng::Layer::init()) return false;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playBackgroundTrack("bgm_game_over.mp4");
    eng::RefPtr<eng::SpriteBatchNode> batch =
        eng::SpriteBatchNode::create(GameManager::getLocalizedSprites(), kBatchCapacity);
    // Borrowed: the local reference holds the batch until addChild hands it to the layer.
    spriteBatch = batch.get();
    screenSize = manager->contentSize();
    const float w = screenSize.width, h = screenSize.height;
    eng::Node* pictures = spriteBatch != nullptr ? static_cast<eng::Node*>(spriteBatch) : this;

    // Added without a z-order, so the pictures at kPictureZ are drawn over it.
    if (eng::RefPtr<eng::Sprite> black = createScreenCover(screenSize)) pictures->addChild(black.get());
    if (eng::RefPtr<eng::Sprite> background = eng::Sprite::createWithSpriteFrameName("GameOver-BG.png")) {
        background->setPosition(w / 2, h / 2 - 3);
        pictures->addChild(background.get(), kPictureZ);
    }
    if (eng::RefPtr<eng::Sprite> text = eng::Sprite::createWithSpriteFrameName("Text-GameOver.png")) {
        text->setPosition(w / 2, h / 2 + 31);
        pictures->addChild(text.get(), kPictureZ);
    }
    if (batch) addChild(batch.get());
    // The game was entered in the table just before this screen came up;
    // the line stands on the black below the picture.
    if (manager->getRecords().lastGamePlace())
        addRecordNews(this, RecordNews::highScore(), {w / 2, h / 2 - 64}, kPictureZ + 1);
    setVisible(true);
    schedule(&GameOverLayer::tryAgainTap, kShownSeconds);
    return true;
}

void GameOverLayer::tryAgainTap(float)
{
    // A scheduled call repeats, so the first one has to end the timer.
    unschedule(&GameOverLayer::tryAgainTap);
    if (!isVisible()) return;
    setVisible(false);
    GameManager* manager = GameManager::sharedGameManager();
    // Comes before setStorySkipped, so the flag holds whatever the reset does to it.
    manager->resetVariables();
    // The story is not played again on the way back to the title.
    manager->setStorySkipped(true);
    manager->runSceneWithID(kTitleScene);
}
