// Scenes for the in-game interface: a bare running scene that holds one
// layer, or the whole game scene started the way the game starts it.
#pragma once

#include "support/GameTestFixture.h"

#include "app/GameApplication.h"
#include "audio/RecordingAudioEngine.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "level/GameScene.h"
#include "manager/GameManager.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

// The user's language is Japanese while this lives.
class JapaneseLocale {
  public:
    JapaneseLocale()
    {
        if (const char* old = std::getenv("LC_ALL")) saved_ = old;
        ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    }
    ~JapaneseLocale()
    {
        if (saved_)
            ::setenv("LC_ALL", saved_->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
    }
    JapaneseLocale(const JapaneseLocale&) = delete;
    JapaneseLocale& operator=(const JapaneseLocale&) = delete;

  private:
    std::optional<std::string> saved_;
};

class UiTestFixture : public GameTestFixture {
  protected:
    // The settings of a first start: sounds and music on.
    void SetUp() override
    {
        GameTestFixture::SetUp();
        GameApplication::loadDefaults();
    }
    void TearDown() override
    {
        GameTestFixture::TearDown();
        bareScene.reset();
    }

    // A running scene with nothing in it.
    eng::Scene* startBareScene()
    {
        bareScene = eng::Scene::create();
        eng::Director::instance().runWithScene(bareScene.get());
        return bareScene.get();
    }

    // The game scene of GameManager's current area and level, running.
    GameScene* startGameScene()
    {
        GameManager::sharedGameManager()->runSceneWithID(kGameScene);
        return dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene());
    }

    static bool shows(const eng::Node* node, const std::string& frame)
    {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        const eng::SpriteFrame* wanted = eng::SpriteFrameCache::instance().getSpriteFrameByName(frame);
        return sprite != nullptr && wanted != nullptr && sprite->isFrameDisplayed(wanted);
    }

    // Audio events of a kind, optionally only those naming `file`.
    int countAudio(eng::AudioEvent::Kind kind, const std::string& file = "")
    {
        const auto& events = audio().events();
        return int(std::count_if(events.begin(), events.end(), [&](const eng::AudioEvent& e) {
            return e.kind == kind && (file.empty() || e.file == file);
        }));
    }
    int effectsPlayed(const std::string& file) { return countAudio(eng::AudioEvent::Kind::PlayEffect, file); }

    eng::RefPtr<eng::Scene> bareScene;
};
