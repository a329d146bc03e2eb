// The name entry over the title: opened once by itself after the first
// record under the default name, or from the options; driven by taps, typed
// keys and the gamepad through the engine's real input paths; names outside
// the rules refused with their reason on screen.
#include "ScenesFixture.h"

#include "records/RecordsFile.h"
#include "render/SpriteFrameCache.h"
#include "scenes/NameEntryLayer.h"
#include "scenes/TitleLayer.h"

#include <string>

namespace {

class NameEntryTest : public ScenesFixture {
  protected:
    // Records with one game under the default name, never asked for a name.
    void storeFirstRecord()
    {
        Records records;
        records.enterGame({"PILOT", 1200, 1, 3, 4, "2027-01-02", false, {}});
        ASSERT_TRUE(RecordsFile(storeDir().string()).save(records));
        manager()->getRecords().reset();
    }
    TitleLayer* openTitle()
    {
        start(kTitleScene);
        runSeconds(0.6);
        return layer<TitleLayer>();
    }
    static NameEntryLayer* entryOf(const TitleLayer* title)
    {
        return title == nullptr ? nullptr
                                : dynamic_cast<NameEntryLayer*>(title->getChildByTag(TitleLayer::kNameEntryTag));
    }
    Records onDisk() const { return RecordsFile(storeDir().string()).load(); }
    static bool showsReason(const NameEntryLayer* entry, const char* picture)
    {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(entry->getChildByTag(NameEntryLayer::kReasonTag));
        const eng::SpriteFrame* wanted = eng::SpriteFrameCache::instance().getSpriteFrameByName(picture);
        return sprite != nullptr && wanted != nullptr && sprite->isVisible() && sprite->isFrameDisplayed(wanted);
    }
    void tapKeys(NameEntryLayer* entry, const std::string& text)
    {
        for (const char c : text)
            tap(c == ' ' ? entry->spaceKey() : entry->keyFor(c));
    }
    void clearName(NameEntryLayer* entry)
    {
        for (std::size_t i = entry->getName().size(); i > 0; --i)
            tap(entry->deleteKey());
    }
};

TEST_F(NameEntryTest, OpensOnceAfterTheFirstRecordAndEnterAloneKeepsTheDefault)
{
    // No record yet: nothing to ask.
    TitleLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(entryOf(title), nullptr);

    storeFirstRecord();
    title = openTitle();
    NameEntryLayer* entry = entryOf(title);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(title->titleScreenShown());
    EXPECT_EQ(entry->getName(), "PILOT");
    EXPECT_EQ(entry->getFocusedKey(), entry->okKey());
    // Enter keeps the name; the title is back, and the next Enter starts.
    press("Return");
    runSteps(1);
    EXPECT_EQ(entryOf(title), nullptr);
    EXPECT_TRUE(title->titleScreenShown());
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    EXPECT_TRUE(onDisk().nameAsked());
    press("Return");
    EXPECT_EQ(manager()->getCurrentScene(), kLevelSelectScene);

    runSteps(1);
    EXPECT_EQ(entryOf(openTitle()), nullptr) << "asked once";
}

TEST_F(NameEntryTest, TapsTypeTheNameAndNothingBelowTheKeyboardAnswers)
{
    storeFirstRecord();
    TitleLayer* title = openTitle();
    NameEntryLayer* entry = entryOf(title);
    ASSERT_NE(entry, nullptr);
    clearName(entry);
    EXPECT_EQ(entry->getName(), "");
    tapKeys(entry, "NOVA 7");
    EXPECT_EQ(entry->getName(), "NOVA 7");
    // The title's Story button lies under the keyboard's cover.
    tap(title->getChildByTag(TitleLayer::kStoryTag)->getChildByTag(TitleLayer::kButtonTag));
    tapWorld({2, 2});
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
    EXPECT_EQ(entry->getName(), "NOVA 7");
    tap(entry->okKey());
    runSteps(1);
    EXPECT_EQ(onDisk().playerName(), "NOVA 7");
    EXPECT_EQ(manager()->getRecords().records().playerName(), "NOVA 7");
}

TEST_F(NameEntryTest, TypedKeysGoStraightInAndEscapeKeepsTheOldName)
{
    storeFirstRecord();
    TitleLayer* title = openTitle();
    NameEntryLayer* entry = entryOf(title);
    ASSERT_NE(entry, nullptr);
    for (const char* key :
         {"Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "z", "e", "-", "Keypad 5", "Space", "X"})
        press(key);
    EXPECT_EQ(entry->getName(), "ZE-5 X");
    EXPECT_EQ(manager()->getCurrentScene(), kTitleScene) << "Space typed, pressed nothing";
    press("Escape");
    runSteps(1);
    EXPECT_EQ(entryOf(title), nullptr);
    EXPECT_EQ(onDisk().playerName(), "PILOT");
    EXPECT_TRUE(onDisk().nameAsked());
}

TEST_F(NameEntryTest, TheGamepadMovesOverTheKeysAndPressesThem)
{
    storeFirstRecord();
    NameEntryLayer* entry = entryOf(openTitle());
    ASSERT_NE(entry, nullptr);
    eng::KeyboardControls& pad = eng::KeyboardControls::instance();
    const auto push = [&pad](eng::GamepadButton button) {
        pad.gamepadButton(button, true);
        pad.gamepadButton(button, false);
    };
    // From OK: left to Delete, which takes the last letter.
    push(eng::GamepadButton::DPadLeft);
    EXPECT_EQ(entry->getFocusedKey(), entry->deleteKey());
    push(eng::GamepadButton::A);
    EXPECT_EQ(entry->getName(), "PILO");
    // Up onto the letters and press the one reached.
    push(eng::GamepadButton::DPadUp);
    eng::MenuItem* letter = entry->getFocusedKey();
    ASSERT_NE(letter, nullptr);
    ASSERT_NE(letter, entry->deleteKey());
    push(eng::GamepadButton::A);
    EXPECT_EQ(entry->getName(), "PILO" + std::string(1, char(letter->getTag())));
}

TEST_F(NameEntryTest, ANameOutsideTheRulesIsRefusedWithItsReason)
{
    struct Case {
        const char* typed; // after clearing the name; '?' is typed on the keyboard
        bool ok;           // then OK is pressed
        const char* reason;
    };
    const Case cases[] = {
        {"AB", true, "Name-Reason-Short.png"},
        {" ACE", true, "Name-Reason-Space.png"},
        {"ABCDEFGHIJKLM", false, "Name-Reason-Long.png"}, // the 13th letter is refused as it is typed
        {"AB?", false, "Name-Reason-Char.png"},
    };
    storeFirstRecord();
    TitleLayer* title = openTitle();
    NameEntryLayer* entry = entryOf(title);
    ASSERT_NE(entry, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        clearName(entry);
        for (const char* p = c.typed; *p != '\0'; ++p) {
            if (*p == '?')
                press("?");
            else
                tapKeys(entry, std::string(1, *p));
        }
        if (c.ok) tap(entry->okKey());
        runSteps(1);
        ASSERT_EQ(entryOf(title), entry) << "the keyboard stays up";
        EXPECT_TRUE(entry->getRefusal().has_value());
        EXPECT_TRUE(showsReason(entry, c.reason));
        EXPECT_LE(entry->getName().size(), 12u);
    }
    // Mending the name clears the reason, and OK keeps it.
    clearName(entry);
    tapKeys(entry, "ACE");
    EXPECT_FALSE(entry->getRefusal().has_value());
    EXPECT_EQ(entry->getChildByTag(NameEntryLayer::kReasonTag), nullptr);
    tap(entry->okKey());
    runSteps(1);
    EXPECT_EQ(onDisk().playerName(), "ACE");
}

TEST_F(NameEntryTest, TheOptionsChangeTheNameAndShowIt)
{
    TitleLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    title->optionsButtonTap();
    runSeconds(0.5);
    tap(title->getChildByTag(TitleLayer::kNameTag)->getChildByTag(TitleLayer::kButtonTag));
    NameEntryLayer* entry = entryOf(title);
    ASSERT_NE(entry, nullptr);
    clearName(entry);
    tapKeys(entry, "LUNA");
    // Enter presses the key last tapped; OK keeps the name.
    tap(entry->okKey());
    runSteps(1);
    EXPECT_EQ(title->getScreen(), TitleLayer::Screen::Options);
    const auto* label = dynamic_cast<const eng::LabelBMFont*>(title->getChildByTag(TitleLayer::kNameLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "LUNA");
    EXPECT_EQ(onDisk().playerName(), "LUNA");
}

} // namespace
