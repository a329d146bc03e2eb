// A game scene running one bare level with entries of the test's own,
// plus a plain GameCharacter to stand in for objects in play.
#pragma once

#include "support/GameTestFixture.h"

#include "core/Director.h"
#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameRules.h"
#include "objects/GameCharacter.h"

#include <vector>

class Stand : public GameCharacter {
  public:
    static eng::RefPtr<Stand> create() { return eng::createWithInit<Stand>(); }
};

class LevelTestFixture : public GameTestFixture {
  protected:
    void TearDown() override
    {
        GameTestFixture::TearDown();
        scene.reset();
        level = nullptr;
        stepsRun = 0;
    }

    // Starts a running scene holding a level with these entries; time 0 is now.
    GameLevel* startLevel(std::vector<LevelEntry> entries)
    {
        scene = GameScene::create();
        LevelDefinition definition;
        definition.entries = std::move(entries);
        eng::RefPtr<GameLevel> created = GameLevel::create(std::move(definition));
        created->setPlayEvents(scene.get());
        scene->addLevel(created.get());
        eng::Director::instance().runWithScene(scene.get());
        level = created.get();
        return level;
    }

    // Runs until the step with this number (steps are counted from the
    // level's creation, 60 per second).
    void runUntilStep(int step)
    {
        while (stepsRun < step) {
            runSteps(1);
            ++stepsRun;
        }
    }

    Stand* addStand(int tag)
    {
        eng::RefPtr<Stand> stand = Stand::create();
        level->addChild(stand.get(), 10, tag);
        return stand.get();
    }

    GameCharacter* ship() const { return dynamic_cast<GameCharacter*>(level->getChildByTag(GameRules::kShipTag)); }

    eng::RefPtr<GameScene> scene;
    GameLevel* level = nullptr;
    int stepsRun = 0;
};
