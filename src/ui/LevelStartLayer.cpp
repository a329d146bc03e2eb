/*
 * Opens a level in one pass through init(): the restart point is stored first, then the area's row
 * in AreaTable supplies the music and the pictures, and buildBanner() gives each element it made
 * the same wait and fade. The pictures hang under the sprite batch if there is one and under the
 * layer otherwise; the number label is a child of the layer. A timer takes the layer away once the
 * fade is over.
 */
#include "ui/LevelStartLayer.h"

#include "actions/Actions.h"
#include "core/Director.h"
#include "manager/AreaTable.h"
#include "manager/GameManager.h"
#include "manager/Progress.h"
#include "render/LabelBMFont.h"
#include "render/Sprite.h"
#include "ui/ScreenCover.h"

#include <string>
#include <vector>

namespace {

constexpr int kBatchCapacity = 29;
constexpr float kShownSeconds = 2.0f;
constexpr float kFadeSeconds = 0.25f;
// Must stay above kShownSeconds + kFadeSeconds (2.0 + 0.25 = 2.25 s), or the layer would go in the
// middle of the fade.
constexpr float kRemoveSeconds = 2.5f;

} // namespace

eng::RefPtr<LevelStartLayer> LevelStartLayer::create() { return eng::createWithInit<LevelStartLayer>(); }

bool LevelStartLayer::init()
{
    if (!eng::Layer::init()) return false;
    // Returns before storeRestartPoint(), so the stored restart point and the level flags stay as
    // they were.
    if (eng::Director::instance().isPaused()) return true;
    GameManager* manager = GameManager::sharedGameManager();
    storeRestartPoint();
    eng::RefPtr<eng::SpriteBatchNode> batch =
        eng::SpriteBatchNode::create(GameManager::getLocalizedSprites(), kBatchCapacity);
    spriteBatch = batch.get();
    screenSize = manager->contentSize();
    const int area = manager->getCurrentAreaA();
    const AreaRow* banner = AreaTable::find(area);
    if (banner != nullptr) manager->playBackgroundTrack(banner->music);
    buildBanner(banner != nullptr ? banner->bannerPlanet : "", banner != nullptr ? banner->bannerTitle : "", area,
                manager->getCurrentAreaB());
    if (batch) addChild(batch.get());
    schedule(&LevelStartLayer::removeLayer, kRemoveSeconds);
    return true;
}

// The point a pause-menu restart, or the next launch, returns to. Flushed at
// once, with the game scene's "GameOver" = false, so that a crash or a killed
// process anywhere in this level still resumes it on the next launch.
void LevelStartLayer::storeRestartPoint()
{
    GameManager* manager = GameManager::sharedGameManager();
    Progress progress;
    progress.setRestartPoint({manager->getCurrentAreaA(), manager->getCurrentAreaB(), int(manager->getCurrentScore()),
                              manager->getCurrentLives()});
    progress.clearLevelFlags();
    progress.save();
    manager->getRecords().levelStarted(manager->getCurrentScore(), eng::Director::instance().getGameTime());
    manager->setPlayingCode(false);
}

void LevelStartLayer::buildBanner(const char* planet, const char* title, int area, int level)
{
    const float w = screenSize.width, h = screenSize.height;
    eng::Node* pictures = spriteBatch != nullptr ? static_cast<eng::Node*>(spriteBatch) : this;
    std::vector<eng::Node*> elements;

    if (eng::RefPtr<eng::Sprite> black = createScreenCover(screenSize)) {
        pictures->addChild(black.get());
        elements.push_back(black.get());
    }
    struct Picture {
        const char* name;
        eng::Vec2 centre;
        int z;
    };
    // The number below takes its place from centred[3], so "Level-Area.png" has to stay fourth.
    const Picture centred[] = {
        {"Level-Icon-BG.png", {w / 2, h / 2}, kIconZ},
        {planet, {w / 2, h / 2}, kPictureZ},
        {title, {w / 2, h / 2 - 35}, kPictureZ},
        {"Level-Area.png", {w / 2 - 11, h / 2 + 34}, kPictureZ},
    };
    for (const Picture& p : centred) {
        eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(p.name);
        // A missing picture is skipped and the rest of the banner still appears.
        if (!sprite) continue;
        sprite->setPosition(p.centre);
        pictures->addChild(sprite.get(), p.z);
        elements.push_back(sprite.get());
    }
    const std::string number = std::to_string(area) + "-" + std::to_string(level);
    if (eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(number, "yellownumbers.fnt")) {
        // The label's bottom-left corner lands at w/2 - 11 + 18 = w/2 + 7 and h/2 + 34 - 6 = h/2 +
        // 28.
        const eng::Vec2 areaPicture = centred[3].centre;
        label->setAnchorPoint({0, 0});
        label->setPosition(areaPicture.x + 18, areaPicture.y - 6);
        addChild(label.get(), kNumberLabelZ, kNumberLabelTag);
        elements.push_back(label.get());
    }
    for (eng::Node* element : elements) {
        element->runAction(
            eng::Sequence::create({eng::DelayTime::create(kShownSeconds), eng::FadeOut::create(kFadeSeconds)}).get());
    }
}

void LevelStartLayer::removeLayer(float)
{
    // The timer is cancelled before the removal, because the layer may no longer exist afterwards.
    unschedule(&LevelStartLayer::removeLayer);
    removeFromParent(true);
}
