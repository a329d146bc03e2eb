/*
 * Runs the platform without a window inside the test process and checks what it hands to the
 * engine's shared objects: renderer, window size, audio, user store and asset search paths. The
 * platform is a local of each test body, so it is gone before TearDown resets the Director and
 * deletes the folder. Effects go in through the shared audio engine and steps through the
 * platform; the results are read back from its event list, its pixels and the Director.
 */
#include "platform/HeadlessPlatform.h"

#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "data/FileUtils.h"
#include "data/UserStore.h"
#include "render/Sprite.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class HeadlessPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        // Ids come round again, so leftovers are removed first; remove_all accepts a path that
        // does not exist.
        folder_ = std::filesystem::temp_directory_path() / ("headless-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        eng::Director::instance().reset();
    }
    void TearDown() override
    {
        eng::Director::instance().reset();
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

TEST_F(HeadlessPlatformTest, InstallsEverythingAGameNeedsWithoutAWindow)
{
    {
        // The inner block ends the platform's life before the last check, which expects the
        // Director to have let go of the renderer.
        eng::HeadlessPlatform platform(320, 180, folder_.string(), {.programName = "headless-game"});
        eng::Director& director = eng::Director::instance();
        EXPECT_EQ(director.getRenderer(), &platform.renderer());
        EXPECT_EQ(director.getWinSizeInPixels(), (eng::Size{320, 180}));
        EXPECT_EQ(platform.renderer().getOutputSize(), (eng::Size{320, 180}));
        EXPECT_EQ(&eng::AudioEngine::instance(), &platform.audio());
        EXPECT_EQ(std::filesystem::path(eng::UserStore::instance().filePath()).parent_path(), folder_);

        // The build tree's assets, then the program's own installed folder.
        const std::filesystem::path exe(eng::FileUtils::executableDirectory());
        // For a program in /b/bin these are /b/assets and /b/share/headless-game. Whole strings
        // are compared, so a path still holding ".." would not match.
        const std::vector<std::string> expected{(exe / ".." / "assets").lexically_normal().string(),
                                                (exe / ".." / "share" / "headless-game").lexically_normal().string()};
        EXPECT_EQ(eng::FileUtils::instance().getSearchPaths(), expected);

        eng::AudioEngine::instance().playEffect("boom.wav");
        ASSERT_EQ(platform.audio().events().size(), 1u);
        EXPECT_EQ(platform.audio().events()[0].file, "boom.wav");
    }
    EXPECT_EQ(eng::Director::instance().getRenderer(), nullptr);
}

TEST_F(HeadlessPlatformTest, StepsTheClockAndDrawsWhenAsked)
{
    eng::HeadlessPlatform platform(16, 16, folder_.string(), {.programName = "headless-game"});
    const eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    const eng::RefPtr<eng::Sprite> sprite =
        eng::Sprite::createWithTexture(eng::Texture::createFromPixels(2, 2, std::vector<std::uint8_t>(16, 255)).get());
    sprite->setPosition(8, 8);
    scene->addChild(sprite.get());
    eng::Director::instance().runWithScene(scene.get());

    // Read after runWithScene, so the differences below count only what platform.step does.
    const std::uint64_t before = eng::Director::instance().getTotalSteps();
    platform.step(false);
    EXPECT_EQ(eng::Director::instance().getTotalSteps(), before + 1);
    EXPECT_EQ(platform.renderer().readPixels()[(8 * 16 + 8) * 4], 0); // nothing drawn yet

    platform.step(true);
    EXPECT_EQ(eng::Director::instance().getTotalSteps(), before + 2);
    // Counted from the bottom, y 8 of 16 rows is row 16 - 1 - 8 = 7 from the top; (7 * 16 + 8) * 4
    // = 480 is that pixel's first byte.
    EXPECT_EQ(platform.renderer().readPixels()[(7 * 16 + 8) * 4], 255); // row 7 from the top is y 8
}

} // namespace
