// The player's options in the store: defaults, range checks on every read,
// a key table read whole, a reset, and keys of their own beside the game's.
#include "support/GameTestFixture.h"

#include "app/GameApplication.h"
#include "manager/PlayerOptions.h"
#include "manager/Settings.h"

#include <string>

namespace {

using eng::ControlTarget;
using eng::GamepadButton;
using eng::KeyboardControlsTable;

// Options go into the store through the setters of PlayerOptions and are read back by a new
// object, often after the store has been opened again. Bad values are written straight into the
// store under its own key names, past the setters, to show what reading does with them. A single
// number or language out of range falls back to its own default, while one bad entry in the key
// table brings back the whole default table. The reset and restart tests move options off their
// defaults first, so a value that was skipped shows.
class PlayerOptionsTest : public GameTestFixture {
  protected:
    // The options as the next run reads them: only saved values survive.
    PlayerOptions reloaded()
    {
        // The flush has to come first: openAt reads the store from its folder again, so a write
        // still waiting would be lost.
        store().flush();
        store().openAt(storeDir().string());
        return PlayerOptions();
    }
};

TEST_F(PlayerOptionsTest, AFreshStoreReadsEveryDefault)
{
    GameApplication::loadDefaults();
    const PlayerOptions options;
    EXPECT_EQ(options.musicLevel(), 8);
    EXPECT_EQ(options.effectsLevel(), 8);
    // Levels count in tenths, so the default level 8 becomes a volume of 0.8 for both music and
    // effects.
    EXPECT_EQ(options.audioLevels(), (eng::PlayerLevels{0.8f, 0.8f}));
    EXPECT_EQ(options.controls(), KeyboardControlsTable::defaults());
    EXPECT_EQ(options.language(), "");
    EXPECT_EQ(options.touchSizeStep(), 1);
    EXPECT_EQ(options.touchOpacityStep(), 2);
    EXPECT_FALSE(options.leftHanded());
}

TEST_F(PlayerOptionsTest, ValuesOutOfRangeReadAsTheDefault)
{
    struct Case {
        int stored;
        int level;
        int step;
    };
    // One stored number is read as a level from 0 to 10 and as a size step from 0 to 2. So 3 is a
    // valid level but gives the default step 1. Nothing is clamped to the nearest limit: 11 reads
    // as level 8, not 10.
    const Case cases[] = {{0, 0, 0}, {2, 2, 2}, {3, 3, 1}, {10, 10, 1}, {11, 8, 1}, {-1, 8, 1}, {1 << 30, 8, 1}};
    for (const Case& c : cases) {
        store().setInt("OptionsMusicLevel", c.stored);
        store().setInt("OptionsEffectsLevel", c.stored);
        store().setInt("OptionsTouchSize", c.stored);
        const PlayerOptions options;
        EXPECT_EQ(options.musicLevel(), c.level) << c.stored;
        EXPECT_EQ(options.effectsLevel(), c.level) << c.stored;
        EXPECT_EQ(options.touchSizeStep(), c.step) << c.stored;
    }
    // A code has to match exactly. Capitals, a trailing space or an unknown code all count as out
    // of range.
    for (const char* language : {"fr", "EN", "ja ", "jp"}) {
        store().setString("OptionsLanguage", language);
        EXPECT_EQ(PlayerOptions().language(), "") << language;
    }
}

TEST_F(PlayerOptionsTest, EveryOptionSurvivesARestartUnderKeysOfItsOwn)
{
    GameApplication::loadDefaults();
    const std::string before = store().getString("CurrentBGM");
    PlayerOptions options;
    options.setMusicLevel(3);
    options.setEffectsLevel(10);
    options.setLanguage("ja");
    options.setTouchSizeStep(2);
    options.setTouchOpacityStep(0);
    options.setLeftHanded(true);
    KeyboardControlsTable table = KeyboardControlsTable::defaults();
    // Each change is asserted, because a refused one would leave the default in place and the
    // comparison after the restart would prove less.
    ASSERT_TRUE(table.setKey(ControlTarget::Start, 0, "Q").accepted());
    // The second key of an action may be left empty. The first may not, as the case with the
    // emptied pause key shows further down.
    ASSERT_TRUE(table.setKey(ControlTarget::Primary, 1, "").accepted());
    ASSERT_TRUE(table.setButton(ControlTarget::Secondary, GamepadButton::X).accepted());
    ASSERT_TRUE(options.setControls(table));
    options.save();

    const PlayerOptions next = reloaded();
    EXPECT_EQ(next.musicLevel(), 3);
    EXPECT_EQ(next.effectsLevel(), 10);
    EXPECT_EQ(next.language(), "ja");
    EXPECT_EQ(next.touchSizeStep(), 2);
    EXPECT_EQ(next.touchOpacityStep(), 0);
    EXPECT_TRUE(next.leftHanded());
    EXPECT_EQ(next.controls(), table);
    // The game's own settings read as they did.
    const Settings settings;
    EXPECT_TRUE(settings.soundsEnabled());
    EXPECT_TRUE(settings.musicEnabled());
    EXPECT_EQ(store().getString("CurrentBGM"), before);
}

// Whatever is wrong with a stored table, the whole table is the default:
// keeping the good half could leave a control without its key.
TEST_F(PlayerOptionsTest, ABadStoredMappingFallsBackToTheDefaults)
{
    struct Case {
        const char* what;
        const char* key;
        const char* value;
    };
    // Each case spoils one entry and leaves the rest of the table valid.
    const Case cases[] = {
        {"a key the platform has no name for", "OptionsKeyFire1", "NoSuchKey"},
        {"a key on two actions", "OptionsKeyFire1", "Left"},
        {"an action without its first key", "OptionsKeyPause1", ""},
        {"a button without a name", "OptionsPadThrust", "Z"},
        {"a button on two actions", "OptionsPadThrust", "A"},
    };
    // This table differs from the defaults by one key, L for right. Had the good entries been
    // kept, that L would make the comparison with the defaults fail.
    KeyboardControlsTable mine = KeyboardControlsTable::defaults();
    ASSERT_TRUE(mine.setKey(ControlTarget::Right, 0, "L").accepted());
    for (const Case& c : cases) {
        // Stores the good table again in each round, which also repairs the entry that the case
        // before had spoiled.
        ASSERT_TRUE(PlayerOptions().setControls(mine));
        store().setString(c.key, c.value);
        EXPECT_EQ(PlayerOptions().controls(), KeyboardControlsTable::defaults()) << c.what;
    }
    // The entry has the wrong type here, not just a bad name, and the result is the same.
    store().setInt("OptionsKeyFire1", 7);
    EXPECT_EQ(PlayerOptions().controls(), KeyboardControlsTable::defaults()) << "a number for a key";
}

TEST_F(PlayerOptionsTest, AnUnusableTableIsNeverStored)
{
    KeyboardControlsTable broken = KeyboardControlsTable::defaults();
    // Writing into the arrays goes past the check in setKey(), so setControls() is what has to
    // catch the doubled key.
    broken.controls[0].keys[0] = broken.controls[2].keys[0]; // turn left and fire on Z
    EXPECT_FALSE(PlayerOptions().setControls(broken));
    // The table is checked before anything is written, so the store doesn't hold even the entry of
    // the first control.
    EXPECT_FALSE(store().hasKey("OptionsKeyTurnLeft1"));
}

TEST_F(PlayerOptionsTest, ResetBringsEveryDefaultBack)
{
    PlayerOptions options;
    // Every option is moved off its default before the reset, so one that the reset forgot would
    // still show its changed value.
    options.setMusicLevel(0);
    options.setEffectsLevel(1);
    options.setLanguage("ja");
    options.setTouchSizeStep(0);
    options.setTouchOpacityStep(0);
    options.setLeftHanded(true);
    KeyboardControlsTable table = KeyboardControlsTable::defaults();
    ASSERT_TRUE(table.setKey(ControlTarget::Left, 0, "J").accepted());
    ASSERT_TRUE(options.setControls(table));
    options.resetToDefaults();
    options.save();

    const PlayerOptions next = reloaded();
    EXPECT_EQ(next.musicLevel(), 8);
    EXPECT_EQ(next.effectsLevel(), 8);
    EXPECT_EQ(next.language(), "");
    EXPECT_EQ(next.touchSizeStep(), 1);
    EXPECT_EQ(next.touchOpacityStep(), 2);
    EXPECT_FALSE(next.leftHanded());
    EXPECT_EQ(next.controls(), KeyboardControlsTable::defaults());
}

} // namespace
