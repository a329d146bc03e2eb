// A level in a running scene for enemy tests: no ship (unless a test asks
// for one), sounds on, and helpers to release enemies the way their creators
// do, to fire player shots at them and to count the sounds they make.
#pragma once

#include "support/GameTestFixture.h"

#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameRules.h"
#include "player/ShuttleWeapon.h"
#include "render/Animation.h"
#include "render/SpriteFrameCache.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

class EnemyWorld : public GameTestFixture {
  protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        store().setBool("SoundsEnabled", true);
        scene = GameScene::create();
        level = GameLevel::create();
        ASSERT_TRUE(scene && level);
        level->setPlayEvents(scene.get());
        scene->addLevel(level.get());
        eng::Director::instance().runWithScene(scene.get());
        if (!keepShip()) level->removeChildByTag(0);
        screen = GameManager::sharedGameManager()->contentSize();
    }

    virtual bool keepShip() const { return false; }

    // The creator's protocol: picture, edge and offset, the level's play
    // events, kStateSpawning, then added at z-order 10 with its tag.
    // Tests hold the returned reference: a removed enemy stays inspectable.
    template <class T>
    eng::RefPtr<T> release(const char* picture, int tag, int positionTag, int offsetTag, eng::Vec2 placedAt = {})
    {
        eng::RefPtr<T> enemy = T::create();
        if (!enemy) return nullptr;
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(picture)) {
            enemy->setTexture(frame->getTexture());
            enemy->setDisplayFrame(frame);
        }
        enemy->setPositionTag(positionTag);
        enemy->setOffsetTag(offsetTag);
        enemy->setPosition(placedAt);
        enemy->setPlayEvents(level->getPlayEvents());
        enemy->changeState(kStateSpawning);
        level->addChild(enemy.get(), 10, tag);
        return enemy;
    }

    // A player shot right on `target`, about to start flying: the level
    // steps it (it only turns travelling) before the enemies below it, so
    // the enemy meets it in the next step.
    eng::RefPtr<ShuttleWeapon> shotAt(eng::Vec2 target)
    {
        eng::RefPtr<ShuttleWeapon> shot = ShuttleWeapon::create();
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("Shuttle-Weapon-1.png");
        if (!shot || !frame) return nullptr;
        shot->setTexture(frame->getTexture());
        shot->setDisplayFrame(frame);
        shot->setPosition(target);
        shot->setCharacterState(kStateSpawning);
        level->addChild(shot.get(), 20, 30000);
        return shot;
    }

    // Fires one shot at the node's current position and runs the step that meets it.
    eng::RefPtr<ShuttleWeapon> hit(const eng::Node* enemy)
    {
        eng::RefPtr<ShuttleWeapon> shot = shotAt(enemy->getPosition());
        runSteps(1);
        return shot;
    }

    // Hits `times` times, one shot per step.
    void hitTimes(const eng::Node* enemy, int times)
    {
        for (int i = 0; i < times; ++i)
            hit(enemy);
    }

    // Children of the level whose tags lie in [low, high].
    std::vector<eng::Node*> tagged(int low, int high) const
    {
        std::vector<eng::Node*> found;
        for (const eng::RefPtr<eng::Node>& child : level->getChildren())
            if (child->getTag() >= low && child->getTag() <= high) found.push_back(child.get());
        return found;
    }
    std::vector<eng::Node*> powerUps() const { return tagged(50200, 50599); }
    std::vector<eng::Node*> pointsPictures() const { return tagged(50000, 50099); }

    // A one-frame animation lasting `seconds`, to control how long an
    // animation runs.
    static eng::RefPtr<eng::Animation> animationLasting(float seconds, const char* frameName)
    {
        const eng::RefPtr<eng::SpriteFrame> frame(eng::SpriteFrameCache::instance().getSpriteFrameByName(frameName));
        if (!frame) return nullptr;
        return eng::Animation::createWithSpriteFrames({frame}, seconds);
    }

    static std::string effectFile(std::string key)
    {
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return key + ".wav";
    }
    int playCount(const char* key)
    {
        const std::string file = effectFile(key);
        return int(std::count_if(audio().events().begin(), audio().events().end(), [&](const eng::AudioEvent& e) {
            return e.kind == eng::AudioEvent::Kind::PlayEffect && e.file == file;
        }));
    }

    bool inLevel(const eng::Node* node) const { return node && node->getParent() == level.get(); }
    long long score() const { return GameManager::sharedGameManager()->getCurrentScore(); }

    eng::RefPtr<GameScene> scene;
    eng::RefPtr<GameLevel> level;
    eng::Size screen;
};
