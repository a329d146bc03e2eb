// What the level benchmarks share: the 6-4 boss fight kept at a load of
// enemies and player's shots before every step (outside the timed part),
// with the ship kept alive and the boss kept from dying, and the thread's
// CPU clock they time it with.
#pragma once

#include "app/GameApplication.h"
#include "app/SceneTable.h"
#include "core/Director.h"
#include "core/Random.h"
#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "objects/GameCharacter.h"
#include "player/Shuttle.h"
#include "player/ShuttleWeapon.h"
#include "render/SpriteFrameCache.h"

#include <ctime>
#include <iterator>

namespace bench {

// The 6-4 boss fight started as the game starts it, on the platform the
// caller made: a fixed seed, the first-run settings, the fixed step.
inline void startBossFight()
{
    eng::Random::instance().seed(1);
    GameApplication::loadDefaults();
    eng::Director::instance().setAnimationInterval(1.0 / 60);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GameManager::getLocalizedPlist());
    GameManager* manager = GameManager::sharedGameManager();
    SceneTable::install();
    manager->setCurrentAreaA(6);
    manager->setCurrentAreaB(4);
    manager->runSceneWithID(kGameScene);
}

inline GameLevel* runningLevel()
{
    auto* scene = dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene());
    return scene != nullptr ? scene->getLevel() : nullptr;
}

inline double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

class BossFightLoad {
  public:
    BossFightLoad(int enemies, int shots) : enemies_(enemies), shots_(shots) {}

    // Tops the level up to the load.
    void keepUp(GameLevel& level)
    {
        GameManager* manager = GameManager::sharedGameManager();
        manager->setCurrentLives(5);
        manager->setShuttleShields(100);
        manager->setShuttleFuel(100);
        int shots = 0, enemies = 0;
        bool boss = false;
        for (const eng::RefPtr<eng::Node>& child : level.getChildren()) {
            const int tag = child->getTag();
            shots += tag == GameRules::kPlayerShotTag ? 1 : 0;
            enemies += tag >= kEnemyTagLow && tag <= kEnemyTagHigh ? 1 : 0;
            if (tag == kBossTag) {
                boss = true;
                if (GameCharacter* body = GameCharacter::from(child.get());
                    body != nullptr && body->getCharacterHealth() < 40)
                    body->setCharacterHealth(80);
            }
        }
        if (!boss) level.createObject(kBossType, 5, 1000);
        for (; enemies < enemies_; ++enemies, ++spawned_)
            level.createObject(kEnemyTypes[spawned_ % std::size(kEnemyTypes)], 1 + spawned_ % 4,
                               10 + (spawned_ * 37) % 80);
        eng::Node* ship = level.getChildByTag(GameRules::kShipTag);
        const eng::Vec2 from = ship != nullptr ? ship->getPosition() : eng::Vec2{171, 100};
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("Shuttle-Weapon-1.png");
        for (; shots < shots_; ++shots, ++fired_) {
            eng::RefPtr<ShuttleWeapon> shot = ShuttleWeapon::create();
            if (frame != nullptr) shot->setDisplayFrame(frame);
            shot->setAnchorPoint({0.5f, -0.5f});
            shot->setCharacterState(kStateSpawning);
            shot->setRotation(float((fired_ * 47) % 360));
            shot->setPosition(from);
            level.addChild(shot.get(), Shuttle::kShotZ, GameRules::kPlayerShotTag);
        }
    }

  private:
    static constexpr int kBossType = 28;
    static constexpr int kBossTag = 10600;
    // Enemy entry types of 6-4, spawned in turn to keep the count up.
    static constexpr int kEnemyTypes[] = {10, 14, 2, 7, 9, 8, 12};
    static constexpr int kEnemyTagLow = 11000, kEnemyTagHigh = 12999;

    int enemies_;
    int shots_;
    int spawned_ = 0;
    int fired_ = 0;
};

} // namespace bench
