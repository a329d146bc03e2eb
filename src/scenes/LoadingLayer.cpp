#include "scenes/LoadingLayer.h"

#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "manager/GameManager.h"
#include "manager/Progress.h"
#include "manager/Settings.h"
#include "scenes/SceneSprites.h"

#include <optional>

eng::RefPtr<LoadingLayer> LoadingLayer::create() { return eng::createWithInit<LoadingLayer>(); }

bool LoadingLayer::init()
{
    if (!eng::Layer::init()) return false;
    GameManager* manager = GameManager::sharedGameManager();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.preloadEffect(kLogoSound);

    eng::Node* batch = scenes::addSheetBatch(this);
    manager->loadLocalizedSpriteFrames();
    manager->applyPlayerOptions();

    // Sprites are always sampled nearest-neighbour, so the logo stays crisp
    // without a texture setting of its own.
    const eng::Size screen = manager->contentSize();
    eng::Sprite* logo = scenes::addSprite(batch, "Logo.png", {screen.width * 0.5f, screen.height * 0.5f}, kLogoZ);

    audio.setEffectsVolume(1.0f);
    if (Settings().soundsEnabled()) audio.playEffect(kLogoSound);

    if (logo != nullptr) {
        logo->runAction(
            eng::Sequence::create({eng::DelayTime::create(kLogoSeconds), eng::FadeOut::create(kLogoFadeSeconds)})
                .get());
    }
    schedule(&LoadingLayer::gotoStoryScene, kLeaveSeconds);
    return true;
}

bool LoadingLayer::restoreSavedGame()
{
    const std::optional<RestartPoint> point = Progress().gameToResume();
    if (!point) return false;

    GameManager* manager = GameManager::sharedGameManager();
    manager->setCurrentAreaA(point->area);
    manager->setCurrentAreaB(point->level);
    // Stored as a 32-bit int; widening keeps the sign of a negative score.
    manager->setCurrentScore(static_cast<long long>(point->score));
    manager->setCurrentLives(point->lives);
    manager->setStorySkipped(true);
    return true;
}

void LoadingLayer::gotoStoryScene(float /*dt*/)
{
    unschedule(&LoadingLayer::gotoStoryScene);
    GameManager* manager = GameManager::sharedGameManager();
    // A restart point that names no level would open an empty game scene:
    // such a game is not resumed, and the game starts afresh with the story.
    const bool resume = restoreSavedGame();
    manager->runSceneWithID(resume ? kGameScene : kStoryScene);
}
