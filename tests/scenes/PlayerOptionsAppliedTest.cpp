// The player's options reaching the game at start: the audio levels in the
// audio engine (under the switches and fades, which keep their own volume),
// and a chosen language showing from the next scene on.
#include "ScenesFixture.h"

#include "manager/PlayerOptions.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scenes/TitleLayer.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Each test changes PlayerOptions and then starts a scene, since that is when the options take
// effect: levels in the loading scene of a new run, a language in whichever scene comes next.
// LC_ALL is held at English throughout, so the language found without a choice does not depend on
// the machine.
class PlayerOptionsAppliedTest : public ScenesFixture {
  protected:
    void SetUp() override
    {
        ScenesFixture::SetUp();
        // The value is copied into a string, because the pointer from getenv may not survive the
        // setenv that follows.
        if (const char* old = std::getenv("LC_ALL")) savedLocale = old;
        ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    }
    void TearDown() override
    {
        if (savedLocale)
            ::setenv("LC_ALL", savedLocale->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
        ScenesFixture::TearDown();
    }
    // The next run up to its loading scene.
    void restartIntoLoading()
    {
        store().flush();
        reopenStore();
        start(kLoadingScene);
        runSteps(1);
    }
    // The frame has the same name in each language, so the texture behind it tells which
    // language's pictures the cache holds now. Null if the frame is not loaded.
    static eng::Texture* titleTexture()
    {
        const eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("TitleScene-Title.png");
        return frame != nullptr ? frame->getTexture() : nullptr;
    }

    // Empty when LC_ALL was not set at all, which differs from set to an empty text; TearDown then
    // unsets it again.
    std::optional<std::string> savedLocale;
};

TEST_F(PlayerOptionsAppliedTest, TheLevelsOfTheLastRunReachTheAudioEngine)
{
    restartIntoLoading();
    EXPECT_EQ(audio().getPlayerLevels(), (eng::PlayerLevels{0.8f, 0.8f}))
        << "the first run plays a little under the mix";

    PlayerOptions options;
    options.setMusicLevel(3);
    options.setEffectsLevel(10);
    options.save();
    // Cleared after the save, so that the event looked for below comes from the restart. Levels 3
    // and 10 must arrive as 0.3 and 1.0.
    audio().clear();
    restartIntoLoading();
    EXPECT_EQ(audio().getPlayerLevels(), (eng::PlayerLevels{0.3f, 1.0f}));
    const auto& events = audio().events();
    ASSERT_TRUE(std::any_of(events.begin(), events.end(), [](const eng::AudioEvent& e) {
        return e.kind == eng::AudioEvent::Kind::PlayerLevels && e.volume == 0.3f && e.effectsLevel == 1.0f;
    }));

    // The switch still mutes by the game's own volume; the level stays.
    manager()->switchMusic(false);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    manager()->switchMusic(true);
    // The volume returns to 1.0, not to 0.3: the player's level is kept apart from the volume the
    // switch sets.
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio().getPlayerLevels(), (eng::PlayerLevels{0.3f, 1.0f}));
}

TEST_F(PlayerOptionsAppliedTest, AChosenLanguageShowsFromTheNextSceneWithoutARestart)
{
    restartIntoLoading();
    eng::Texture* english = titleTexture();
    ASSERT_NE(english, nullptr);
    start(kTitleScene);
    runSteps(2);

    PlayerOptions().setLanguage("ja");
    EXPECT_EQ(titleTexture(), english) << "the scene on screen keeps its pictures";
    start(kLevelSelectScene);
    runSteps(2);
    eng::Texture* japanese = titleTexture();
    EXPECT_NE(japanese, english);
    EXPECT_STREQ(GameManager::getLocalizedSprites(), "sprites_ja.png");

    start(kTitleScene);
    runSteps(2);
    const auto* title = layer<TitleLayer>();
    ASSERT_NE(title, nullptr);
    const auto* picture = dynamic_cast<const eng::Sprite*>(
        title->getChildByTag(TitleLayer::kBatchTag)->getChildByTag(TitleLayer::kTitleTag));
    ASSERT_NE(picture, nullptr);
    // The frame is looked up again here, after the change, so the sprite is compared with the
    // Japanese picture.
    EXPECT_TRUE(
        picture->isFrameDisplayed(eng::SpriteFrameCache::instance().getSpriteFrameByName("TitleScene-Title.png")));

    PlayerOptions().setLanguage("");
    start(kLevelSelectScene);
    runSteps(2);
    EXPECT_EQ(titleTexture(), english) << "back to the system's language";
}

} // namespace
