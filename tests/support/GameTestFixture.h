// A headless game world for tests: off-screen renderer, recording audio, a
// store in a fresh temporary folder, the English sprite sheet loaded, a
// fixed random seed, and a clean director. Steps advance the fixed 1/60 s
// game clock.
#pragma once

#include "app/GameIdentity.h"
#include "app/SceneTable.h"
#include "audio/RecordingAudioEngine.h"
#include "core/Director.h"
#include "core/Random.h"
#include "data/UserStore.h"
#include "manager/GameManager.h"
#include "platform/HeadlessPlatform.h"
#include "render/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

class GameTestFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        storeDir_ =
            fs::temp_directory_path() / ("astro-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(storeDir_);
        eng::Director::instance().reset();
        const eng::Size window = windowPixels();
        platform_ = std::make_unique<eng::HeadlessPlatform>(int(window.width), int(window.height), storeDir_.string(),
                                                            gameIdentity());
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile("sprites_en.plist");
        eng::Random::instance().seed(1);
        GameManager::sharedGameManager()->restoreStartValues();
        SceneTable::install();
    }

    void TearDown() override
    {
        eng::Director::instance().reset();
        platform_.reset();
        std::filesystem::remove_all(storeDir_);
    }

    // The window the game draws into; a fixture may choose another.
    [[nodiscard]] virtual eng::Size windowPixels() const { return {1280, 720}; }
    // The frame as the game draws it now, as a PNG file; false if not written.
    bool saveFrame(const std::string& file)
    {
        eng::Director::instance().drawScene();
        return platform_->renderer().savePNG(file);
    }

    // Runs n fixed steps of the game clock.
    void runSteps(int n)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::instance().step();
    }
    // Runs the steps that make up `seconds` of game time (rounded to the frame).
    void runSeconds(double seconds) { runSteps(int(std::lround(seconds * 60.0))); }

    eng::RecordingAudioEngine& audio() { return platform_->audio(); }
    eng::UserStore& store() { return eng::UserStore::instance(); }
    const std::filesystem::path& storeDir() const { return storeDir_; }

  private:
    std::unique_ptr<eng::HeadlessPlatform> platform_;
    std::filesystem::path storeDir_;
    static inline int counter_ = 0;
};
