// The table of keys and buttons behind the keyboard controls: the defaults,
// the bindings it refuses (and why), and a table read from outside.
#include "input/KeyboardControlsTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::ControlTarget;
using eng::GamepadButton;
using Table = eng::KeyboardControlsTable;
using Refusal = Table::Refusal;
using Verdict = Table::Verdict;

TEST(KeyboardControlsTableTest, DefaultsAreTheClassicKeysAndButtons)
{
    const Table table = Table::defaults();
    EXPECT_TRUE(table.check().accepted());
    struct Case {
        const char* key;
        ControlTarget target;
    };
    // Key names mix upper and lower case, such as "a" and "D", because the lookup ignores case.
    // Return belongs to no control, and the empty name must also end at None.
    const Case keys[] = {
        {"Left", ControlTarget::Left},    {"a", ControlTarget::Left},       {"Right", ControlTarget::Right},
        {"D", ControlTarget::Right},      {"Z", ControlTarget::Primary},    {"space", ControlTarget::Primary},
        {"X", ControlTarget::Secondary},  {"Up", ControlTarget::Secondary}, {"P", ControlTarget::Start},
        {"Escape", ControlTarget::Start}, {"Return", ControlTarget::None},  {"", ControlTarget::None},
    };
    for (const Case& c : keys)
        EXPECT_EQ(table.targetOfKey(c.key), c.target) << c.key;
    EXPECT_EQ(table.targetOfButton(GamepadButton::A), ControlTarget::Primary);
    EXPECT_EQ(table.targetOfButton(GamepadButton::B), ControlTarget::Secondary);
    EXPECT_EQ(table.targetOfButton(GamepadButton::Start), ControlTarget::Start);
    EXPECT_EQ(table.targetOfButton(GamepadButton::DPadLeft), ControlTarget::Left);
    EXPECT_EQ(table.targetOfButton(GamepadButton::DPadRight), ControlTarget::Right);
    // Keys and buttons are looked up apart: the Up key drives Secondary, yet the d-pad's up button
    // drives nothing.
    EXPECT_EQ(table.targetOfButton(GamepadButton::DPadUp), ControlTarget::None);
    EXPECT_EQ(table.targetOfButton(GamepadButton::X), ControlTarget::None);
}

TEST(KeyboardControlsTableTest, SetKeyRefusesConflictsAndChangesNothingThen)
{
    struct Case {
        const char* what;
        ControlTarget target;
        int slot;
        const char* key;
        Verdict verdict;
    };
    // For a taken key the verdict names the control that holds it, which can be the one asking:
    // Primary has Space in slot 1, so Space is refused for its slot 0. An empty first key names
    // the control that would lose it, while a bad slot or control leaves the verdict's second
    // value at its default.
    const Case cases[] = {
        {"another control's key", ControlTarget::Primary, 0, "Up", {Refusal::KeyTaken, ControlTarget::Secondary}},
        {"case does not matter", ControlTarget::Primary, 1, "escape", {Refusal::KeyTaken, ControlTarget::Start}},
        {"the control's other slot", ControlTarget::Primary, 0, "Space", {Refusal::KeyTaken, ControlTarget::Primary}},
        {"an empty first key", ControlTarget::Start, 0, "", {Refusal::NoFirstKey, ControlTarget::Start}},
        {"no such slot", ControlTarget::Start, 2, "F", {Refusal::NoSuchSlot}},
        {"no such control", ControlTarget::None, 0, "F", {Refusal::NoSuchSlot}},
    };
    for (const Case& c : cases) {
        // A fresh table for each case lets the comparison with the defaults show that the refused
        // call wrote nothing.
        Table table = Table::defaults();
        EXPECT_EQ(table.setKey(c.target, c.slot, c.key), c.verdict) << c.what;
        EXPECT_EQ(table, Table::defaults()) << c.what;
    }
}

TEST(KeyboardControlsTableTest, SetKeyTakesAFreeKeyTheSameKeyAgainOrNoSecondKey)
{
    Table table = Table::defaults();
    // F replaces Z in slot 0, while Space stays in slot 1.
    EXPECT_TRUE(table.setKey(ControlTarget::Primary, 0, "F").accepted());
    EXPECT_EQ(table.targetOfKey("F"), ControlTarget::Primary);
    EXPECT_EQ(table.targetOfKey("Z"), ControlTarget::None) << "the old key is free again";
    // The conflict search has to pass over the slot being set, or a control could not be given the
    // key it already has there.
    EXPECT_TRUE(table.setKey(ControlTarget::Primary, 1, "SPACE").accepted()) << "its own key, in its own slot";
    // Only the second slot may be emptied. Start keeps P as its first key, so the table still
    // passes the check at the end.
    EXPECT_TRUE(table.setKey(ControlTarget::Start, 1, "").accepted());
    EXPECT_EQ(table.targetOfKey("Escape"), ControlTarget::None);
    EXPECT_TRUE(table.setKey(ControlTarget::Secondary, 0, "Z").accepted()) << "freed keys can be taken";
    EXPECT_TRUE(table.check().accepted());
}

TEST(KeyboardControlsTableTest, SetButtonRefusesAButtonOfAnotherControl)
{
    Table table = Table::defaults();
    EXPECT_EQ(table.setButton(ControlTarget::Secondary, GamepadButton::A),
              (Verdict{Refusal::ButtonTaken, ControlTarget::Primary}));
    EXPECT_EQ(table, Table::defaults());
    // RightShoulder takes the place of B, since a control has a single button. Setting it once
    // more is accepted because a control does not conflict with itself.
    EXPECT_TRUE(table.setButton(ControlTarget::Secondary, GamepadButton::RightShoulder).accepted());
    EXPECT_TRUE(table.setButton(ControlTarget::Secondary, GamepadButton::RightShoulder).accepted());
    EXPECT_EQ(table.targetOfButton(GamepadButton::RightShoulder), ControlTarget::Secondary);
    EXPECT_EQ(table.targetOfButton(GamepadButton::B), ControlTarget::None);
    // B became free when Secondary moved to RightShoulder, so Primary can now take it.
    EXPECT_TRUE(table.setButton(ControlTarget::Primary, GamepadButton::B).accepted());
}

// A table put together from outside (a store) is judged whole.
TEST(KeyboardControlsTableTest, CheckFindsEveryKindOfBrokenTable)
{
    struct Case {
        const char* what;
        // The damage is written straight into the public fields, since setKey and setButton would
        // refuse most of these states. The lambdas capture nothing, so they convert to plain
        // function pointers.
        void (*damage)(Table&);
        Refusal refusal;
    };
    const Case cases[] = {
        {"a key on two controls", [](Table& t) { t.controls[2].keys[1] = t.controls[0].keys[1]; }, Refusal::KeyTaken},
        {"one key twice on a control", [](Table& t) { t.controls[0].keys[1] = t.controls[0].keys[0]; },
         Refusal::KeyTaken},
        {"a control without a first key", [](Table& t) { t.controls[4].keys[0].clear(); }, Refusal::NoFirstKey},
        {"a button on two controls", [](Table& t) { t.controls[3].button = GamepadButton::Start; },
         Refusal::ButtonTaken},
        {"a button out of range", [](Table& t) { t.controls[1].button = GamepadButton(99); }, Refusal::NoSuchSlot},
    };
    for (const Case& c : cases) {
        Table table = Table::defaults();
        c.damage(table);
        // Only the kind of refusal is compared; which control the verdict names is left open here.
        EXPECT_EQ(table.check().refusal, c.refusal) << c.what;
    }
}

TEST(KeyboardControlsTableTest, EveryButtonHasItsOwnLabel)
{
    EXPECT_STREQ(eng::gamepadButtonLabel(GamepadButton::A), "A");
    EXPECT_STREQ(eng::gamepadButtonLabel(GamepadButton::LeftShoulder), "LB");
    EXPECT_STREQ(eng::gamepadButtonLabel(GamepadButton::DPadDown), "Down");
    // A value outside the enumeration gives an empty string and not a null pointer, which
    // EXPECT_STREQ would tell apart.
    EXPECT_STREQ(eng::gamepadButtonLabel(GamepadButton(-1)), "");
}

} // namespace
