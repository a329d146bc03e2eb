#include "scenes/LoadingLayer.h"

#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "data/UserStore.h"
#include "manager/GameManager.h"
#include "render/SpriteFrameCache.h"
#include "scenes/SceneSprites.h"

namespace {

constexpr int kAreas = 8;
constexpr int kLevelsPerArea = 4;
constexpr int kMaxLives = 9;
constexpr int kStartLives = 5;

} // namespace

eng::RefPtr<LoadingLayer> LoadingLayer::create() { return eng::createWithInit<LoadingLayer>(); }

bool LoadingLayer::init()
{
    if (!eng::Layer::init()) return false;
    GameManager* manager = GameManager::sharedGameManager();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.preloadEffect(kLogoSound);

    eng::Node* batch = scenes::addSheetBatch(this);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GameManager::getLocalizedPlist());

    // Sprites are always sampled nearest-neighbour, so the logo stays crisp
    // without a texture setting of its own.
    const eng::Size screen = manager->contentSize();
    eng::Sprite* logo = scenes::addSprite(batch, "Logo.png", {screen.width * 0.5f, screen.height * 0.5f}, kLogoZ);

    audio.setEffectsVolume(1.0f);
    if (eng::UserStore::instance().getBool("SoundsEnabled")) audio.playEffect(kLogoSound);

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
    const eng::UserStore& store = eng::UserStore::instance();
    const int area = store.getInt("RestoreAreaA");
    const int level = store.getInt("RestoreAreaB");
    if (area < 1 || area > kAreas || level < 1 || level > kLevelsPerArea) return false;
    int lives = store.getInt("RestoreLives");
    if (lives < 0 || lives > kMaxLives) lives = kStartLives;

    GameManager* manager = GameManager::sharedGameManager();
    manager->setCurrentAreaA(area);
    manager->setCurrentAreaB(level);
    // Stored as a 32-bit int; widening keeps the sign of a negative score.
    manager->setCurrentScore(static_cast<long long>(store.getInt("RestoreScore")));
    manager->setCurrentLives(lives);
    manager->setStorySkipped(true);
    return true;
}

void LoadingLayer::gotoStoryScene(float /*dt*/)
{
    unschedule(&LoadingLayer::gotoStoryScene);
    GameManager* manager = GameManager::sharedGameManager();
    // A restart point that names no level would open an empty game scene:
    // such a game is not resumed, and the game starts afresh with the story.
    const bool resume = !eng::UserStore::instance().getBool("GameOver") && restoreSavedGame();
    manager->runSceneWithID(resume ? kGameScene : kStoryScene);
}
