#include "ui/LevelCompleteLayer.h"

#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "manager/Progress.h"
#include "render/LabelBMFont.h"
#include "render/Sprite.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kBatchCapacity = 29;
constexpr float kTallyDelay = 7.0f;
// Fuel and shields drain 32 units a second, astronauts two a second, with
// half a second between the three counts.
constexpr float kUnitInterval = 1.0f / 32.0f;
constexpr float kAstronautInterval = 0.5f;
constexpr float kPauseBetweenCounts = 0.5f;

// Star totals over all 32 levels (at most 96) and the achievement each earns;
// only the highest one reached is handed over.
struct RatingAchievement {
    int stars;
    const char* id;
};
// Sorted from the highest total down, because playVictory stops at the first threshold reached: 70
// stars miss 96, match 64, and 32 is not looked at.
constexpr RatingAchievement kRatingAchievements[] = {
    {96, "grp.PERFECTIONIST"},
    {64, "grp.SPACE_JOCKEY"},
    {32, "grp.ROOKIE"},
};

// Each stored rating read as the level select reads it (0..3), so a
// tampered store can neither overflow the sum nor buy an achievement.
int storedStarTotal()
{
    const Progress progress;
    int total = 0;
    for (int area = 1; area <= GameRules::kAreas; ++area) {
        for (int level = 1; level <= GameRules::kLevelsPerArea; ++level)
            total += progress.stars(area, level);
    }
    return total;
}

} // namespace

eng::RefPtr<LevelCompleteLayer> LevelCompleteLayer::create() { return eng::createWithInit<LevelCompleteLayer>(); }

bool LevelCompleteLayer::init()
{
    if (!eng::Layer::init()) return false;
    spriteBatch = eng::SpriteBatchNode::create(GameManager::getLocalizedSprites(), kBatchCapacity);
    screenSize = GameManager::sharedGameManager()->contentSize();
    playVictory();
    showBanner();
    // Must run before showStars, which picks its picture by the star count set here.
    rateLevel();
    showStars();
    schedule(&LevelCompleteLayer::fuelPoints, kTallyDelay);
    return true;
}

void LevelCompleteLayer::playVictory()
{
    GameManager* manager = GameManager::sharedGameManager();
    manager->playBackgroundTrack("bgm_victory.mp4");
    // The total is read before this clear's rating is stored, so a threshold
    // that only this rating crosses is handed over at the next clear.
    const int total = storedStarTotal();
    for (const RatingAchievement& a : kRatingAchievements) {
        if (total >= a.stars) {
            achievements.emplace_back(a.id);
            break;
        }
    }
    const int area = manager->getCurrentAreaA();
    if (manager->getCurrentAreaB() == GameRules::kLevelsPerArea && area >= 1 && area <= GameRules::kAreas) {
        char id[32];
        std::snprintf(id, sizeof id, "grp.AREA%i_CLEARED", area);
        achievements.emplace_back(id);
    }
    for (const std::string& id : achievements)
        manager->submitAchievement(id.c_str());
}

void LevelCompleteLayer::showBanner()
{
    const GameManager* manager = GameManager::sharedGameManager();
    const bool japanese = std::strcmp(GameManager::getLanguage(), "ja") == 0;
    const float dx = japanese ? 13.0f : 0.0f;
    const float dy = japanese ? -5.0f : 0.0f;
    const eng::Vec2 areaCentre{screenSize.width / 2 - 41 + dx, screenSize.height / 2};

    float areaWidth = 0;
    if (eng::RefPtr<eng::Sprite> areaPicture = eng::Sprite::createWithSpriteFrameName("Area-White.png")) {
        areaPicture->setPosition(areaCentre);
        areaWidth = areaPicture->getContentSize().width;
        addChild(areaPicture.get());
    }
    const eng::Vec2 labelCorner{areaCentre.x + areaWidth / 2 + 2, areaCentre.y - 6};
    float labelWidth = 0;
    const std::string number =
        std::to_string(manager->getCurrentAreaA()) + "-" + std::to_string(manager->getCurrentAreaB());
    if (eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(number, "whitenumbers.fnt")) {
        label->setAnchorPoint({0, 0});
        label->setPosition(labelCorner);
        labelWidth = label->getContentSize().width;
        addChild(label.get());
    }
    if (eng::RefPtr<eng::Sprite> cleared = eng::Sprite::createWithSpriteFrameName("Cleared-White.png")) {
        cleared->setAnchorPoint({0, 0});
        cleared->setPosition(labelCorner.x + labelWidth + 3, areaCentre.y - 5 + dy);
        addChild(cleared.get());
    }
}

// A replay stores its own rating, also when it is worse than the last one.
void LevelCompleteLayer::rateLevel()
{
    const GameManager* manager = GameManager::sharedGameManager();
    Progress progress;
    stars = 1 + (progress.diedInLevel() ? 0 : 1) + (progress.rescuedAll() ? 1 : 0);
    progress.setStars(manager->getCurrentAreaA(), manager->getCurrentAreaB(), stars);
    progress.save();
    if (RunObserver* run = manager->getRunObserver()) run->levelRated(stars);
}

void LevelCompleteLayer::showStars()
{
    char name[32];
    std::snprintf(name, sizeof name, "Stars-%i.png", stars);
    if (eng::RefPtr<eng::Sprite> picture = eng::Sprite::createWithSpriteFrameName(name)) {
        picture->setPosition(screenSize.width / 2 + 1, screenSize.height / 2 - 13);
        addChild(picture.get(), kStarsZ, kStarsTag);
    }
}

void LevelCompleteLayer::fuelPoints(float)
{
    // A scheduled step repeats until it is cancelled, so a step meant to run once has to cancel
    // itself first.
    unschedule(&LevelCompleteLayer::fuelPoints);
    GameManager* manager = GameManager::sharedGameManager();
    // With no fuel left the counting music stays off, and the first tick of fuelDrain goes
    // straight on to the shields.
    if (manager->getShuttleFuel() != 0) manager->playBackgroundTrack("points.mp4");
    schedule(&LevelCompleteLayer::fuelDrain, kUnitInterval);
}

// A count below zero ends like an empty one instead of running for ever.
void LevelCompleteLayer::fuelDrain(float)
{
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->getShuttleFuel() <= 0) {
        unschedule(&LevelCompleteLayer::fuelDrain);
        manager->stopBackgroundTrack();
        schedule(&LevelCompleteLayer::shieldPoints, kPauseBetweenCounts);
        return;
    }
    // One unit per tick at 32 ticks a second: 32 units of fuel take about one second and add 32 *
    // 150 = 4,800 points.
    manager->setShuttleFuel(manager->getShuttleFuel() - 1);
    manager->setCurrentScore(manager->getCurrentScore() + kPointsPerUnit);
}

void LevelCompleteLayer::shieldPoints(float)
{
    unschedule(&LevelCompleteLayer::shieldPoints);
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->getShuttleShields() != 0) manager->playBackgroundTrack("points.mp4");
    schedule(&LevelCompleteLayer::shieldDrain, kUnitInterval);
}

void LevelCompleteLayer::shieldDrain(float)
{
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->getShuttleShields() <= 0) {
        unschedule(&LevelCompleteLayer::shieldDrain);
        manager->stopBackgroundTrack();
        schedule(&LevelCompleteLayer::astronautPoints, kPauseBetweenCounts);
        return;
    }
    manager->setShuttleShields(manager->getShuttleShields() - 1);
    manager->setCurrentScore(manager->getCurrentScore() + kPointsPerUnit);
}

void LevelCompleteLayer::astronautPoints(float)
{
    unschedule(&LevelCompleteLayer::astronautPoints);
    // The first astronaut is counted about one second after the shields end: half a second of
    // pause, then one interval before the first tick.
    schedule(&LevelCompleteLayer::astronautDrain, kAstronautInterval);
}

void LevelCompleteLayer::astronautDrain(float)
{
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->getCurrentAstronauts() <= 0) {
        unschedule(&LevelCompleteLayer::astronautDrain);
        finishTally();
        return;
    }
    // No counting track runs here; each astronaut has its own sound instead. Three astronauts add
    // 1,500 points in about a second and a half.
    manager->setCurrentAstronauts(manager->getCurrentAstronauts() - 1);
    manager->playSoundEffect("SFX_ASTRONAUT_PICKUP");
    manager->setCurrentScore(manager->getCurrentScore() + kPointsPerAstronaut);
}

// The last level leads to the ending; any other to the next level, which
// replaces the level this layer sits in (so nothing may touch it after).
void LevelCompleteLayer::finishTally()
{
    GameManager* manager = GameManager::sharedGameManager();
    manager->stopBackgroundTrack();
    manager->submitScore();
    if (manager->getCurrentAreaA() == GameRules::kAreas && manager->getCurrentAreaB() == GameRules::kLevelsPerArea) {
        if (RunObserver* run = manager->getRunObserver()) run->runEnded(RunObserver::RunEnd::Finished);
        manager->runSceneWithID(kEndingScene);
        return;
    }
    if (playEvents != nullptr) playEvents->nextLevel();
}
