// The player's switches, the level select's page and the last music tracks,
// read and written through the store under the names every save uses.
#include "support/GameTestFixture.h"

#include "app/GameApplication.h"
#include "data/PlistValue.h"
#include "manager/Settings.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using eng::PlistValue;

// Checks what Settings reads from a store that is empty, freshly given its defaults, saved and
// reopened, or filled by hand with odd values. Tests either write through Settings and save, or
// have loadedFrom put a property list on disk; both routes then go through reloaded, so the values
// come from the file and not from memory. The store is shared with the fixture, so it must be
// reopened before the Settings under test is made.
class SettingsTest : public GameTestFixture {
  protected:
    // Reloads the store from its file: only saved values survive.
    Settings reloaded()
    {
        store().openAt(storeDir().string());
        return Settings();
    }
    // The settings of a store file holding `saved`.
    Settings loadedFrom(const PlistValue& saved)
    {
        // An output stream does not create missing folders: without this the write would fail
        // silently. An existing folder is no error, so loops may call this repeatedly.
        std::filesystem::create_directories(storeDir());
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is reopened. Opening it truncates, so each case replaces the last.
        std::ofstream(storeDir() / "settings.plist") << saved.toXml();
        return reloaded();
    }
};

TEST_F(SettingsTest, FirstRunSwitchesBothOnAndShowsTheFirstPage)
{
    GameApplication::loadDefaults();
    const Settings settings;
    EXPECT_TRUE(settings.soundsEnabled());
    EXPECT_TRUE(settings.musicEnabled());
    EXPECT_EQ(settings.levelSelectPage(), 0);
    EXPECT_EQ(settings.lastTrack(), "");
    EXPECT_EQ(settings.lastLoopingTrack(), "");
}

TEST_F(SettingsTest, AnEmptyStoreReadsBothSwitchesOff)
{
    // Only the first run's defaults switch them on; until then a missing
    // value reads as the store reads it.
    const Settings settings;
    EXPECT_FALSE(settings.soundsEnabled());
    EXPECT_FALSE(settings.musicEnabled());
    EXPECT_EQ(settings.levelSelectPage(), 0);
}

TEST_F(SettingsTest, SavedValuesSurviveAReload)
{
    Settings settings;
    settings.setSoundsEnabled(false);
    settings.setMusicEnabled(true);
    // 7 is the highest page that reads back as itself; 8 would return as 0.
    settings.setLevelSelectPage(7);
    settings.setLastTrack("bgm_panic.mp4");
    settings.setLastLoopingTrack("bgm_area8.mp4");
    settings.save();

    const Settings again = reloaded();
    EXPECT_FALSE(again.soundsEnabled());
    EXPECT_TRUE(again.musicEnabled());
    EXPECT_EQ(again.levelSelectPage(), 7);
    EXPECT_EQ(again.lastTrack(), "bgm_panic.mp4");
    EXPECT_EQ(again.lastLoopingTrack(), "bgm_area8.mp4");
}

TEST_F(SettingsTest, ASaveOfAnEarlierVersionLoads)
{
    // The keys are spelled out, so renaming one in Settings fails here. CurrentBGM feeds
    // lastTrack, PreviousBGM feeds lastLoopingTrack.
    const Settings settings = loadedFrom(PlistValue::makeDictionary({
        {"SoundsEnabled", PlistValue::makeBoolean(false)},
        {"MusicEnabled", PlistValue::makeBoolean(true)},
        {"LevelSelectPage", PlistValue::makeInteger(3)},
        {"CurrentBGM", PlistValue::makeString("bgm_title.mp4")},
        {"PreviousBGM", PlistValue::makeString("bgm_area2.mp4")},
    }));
    EXPECT_FALSE(settings.soundsEnabled());
    EXPECT_TRUE(settings.musicEnabled());
    EXPECT_EQ(settings.levelSelectPage(), 3);
    EXPECT_EQ(settings.lastTrack(), "bgm_title.mp4");
    EXPECT_EQ(settings.lastLoopingTrack(), "bgm_area2.mp4");
}

TEST_F(SettingsTest, APageThatIsNoPageReadsAsTheFirst)
{
    struct Case {
        PlistValue stored;
        int page;
    };
    // Out of range means the first page, not the nearest: 8 gives 0, not 7. Numeric text still
    // counts, so "5" gives 5.
    const Case cases[] = {
        {PlistValue::makeInteger(-1), 0},   {PlistValue::makeInteger(8), 0},  {PlistValue::makeInteger(1'000'000), 0},
        {PlistValue::makeString("two"), 0}, {PlistValue::makeString("5"), 5}, {PlistValue::makeInteger(7), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toXml());
        EXPECT_EQ(loadedFrom(PlistValue::makeDictionary({{"LevelSelectPage", c.stored}})).levelSelectPage(), c.page);
    }
}

TEST_F(SettingsTest, ASwitchHoldingNoTruthValueReadsOff)
{
    // The braced list lives as long as the loop, so the reference stays valid.
    for (const PlistValue& stored : {PlistValue::makeString("loud"), PlistValue::makeArray({}),
                                     PlistValue::makeDictionary({}), PlistValue::makeInteger(0)}) {
        SCOPED_TRACE(stored.toXml());
        const Settings settings =
            loadedFrom(PlistValue::makeDictionary({{"SoundsEnabled", stored}, {"MusicEnabled", stored}}));
        EXPECT_FALSE(settings.soundsEnabled());
        EXPECT_FALSE(settings.musicEnabled());
    }
}

} // namespace
