// Front-end scenes under test: the stored defaults of a first run, scenes
// started through GameManager as the game starts them, and taps and keys
// given through the engine's real input paths.
#pragma once

#include "support/GameTestFixture.h"

#include "app/GameApplication.h"
#include "audio/RecordingAudioEngine.h"
#include "core/Director.h"
#include "input/KeyboardControls.h"
#include "input/TouchDispatcher.h"
#include "manager/GameManager.h"

#include <algorithm>
#include <string>

class ScenesFixture : public GameTestFixture {
  protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        GameApplication::loadDefaults();
    }

    static GameManager* manager() { return GameManager::sharedGameManager(); }

    // Starts the scene as the game does; with no scene running it is on
    // screen at once.
    void start(SceneTypes id) { manager()->runSceneWithID(id); }

    // The running scene's first child of type L, or null.
    template <class L> static L* layer()
    {
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        if (scene == nullptr) return nullptr;
        for (const eng::RefPtr<eng::Node>& child : scene->getChildren()) {
            if (auto* found = dynamic_cast<L*>(child.get())) return found;
        }
        return nullptr;
    }

    // A finger down and up again on the centre of the node.
    void tap(const eng::Node* node)
    {
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->getParent(), nullptr);
        tapWorld(node->getParent()->convertToWorldSpace(node->getPosition()));
    }
    void tapWorld(eng::Vec2 world)
    {
        eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
        const int id = nextTouch_++;
        touches.touchBegan(id, world);
        touches.touchEnded(id, world);
    }

    static void press(const std::string& key)
    {
        eng::KeyboardControls::instance().keyDown(key);
        eng::KeyboardControls::instance().keyUp(key);
    }

    // How often the effect file has been played.
    long plays(const std::string& file)
    {
        const auto& events = audio().events();
        return std::count_if(events.begin(), events.end(), [&file](const eng::AudioEvent& e) {
            return e.kind == eng::AudioEvent::Kind::PlayEffect && e.file == file;
        });
    }

    // Reads the store back from disk, as the next run of the program would.
    void reopenStore() { store().openAt(storeDir().string()); }

  private:
    int nextTouch_ = 1;
};
