// The How to play screen: reached from the title by touch, keys and gamepad,
// back again the same ways, and its controls column follows the input shown.
#include "ScenesFixture.h"

#include "render/Menu.h"
#include "scenes/HowToPlayLayer.h"
#include "scenes/TitleLayer.h"
#include "ui/ControlNames.h"

#include <functional>

namespace {

// Drives the How to play screen through the same input paths a player has: taps on menu buttons,
// key presses and gamepad buttons. The scene tests open it from the title or directly, then read
// the layer's shown input and its rows of names and pictures. The two ControlNames tests need no
// scene; they check the texts that name each action, which follow the bindings held by the shared
// KeyboardControls instance. Because that instance is shared, a test that changes the bindings
// must put the defaults back.
class HowToPlayTest : public ScenesFixture {
  protected:
    // Finds the menu by its tag and takes its first child as the button. A missing layer, a
    // missing or empty menu, or a child of another type gives nullptr instead of a crash inside
    // the helper.
    static eng::MenuItem* button(const eng::Node* layer, int menuTag)
    {
        const eng::Node* menu = layer != nullptr ? layer->getChildByTag(menuTag) : nullptr;
        return menu != nullptr && !menu->getChildren().empty()
                   ? dynamic_cast<eng::MenuItem*>(menu->getChildren().front().get())
                   : nullptr;
    }
    // Sends the press and the release together, so the button is not left held when the next one
    // is sent.
    static void pad(eng::GamepadButton which)
    {
        eng::KeyboardControls::instance().gamepadButton(which, true);
        eng::KeyboardControls::instance().gamepadButton(which, false);
    }
};

TEST_F(HowToPlayTest, IsReachedFromTheTitleAndLeftForItByTouchKeysAndGamepad)
{
    // Each way in is paired with the way out by the same kind of input, so a row tests one device
    // for the whole round trip.
    const struct Case {
        const char* name;
        std::function<void()> open;
        std::function<void()> leave;
    } cases[] = {
        {"touch", [this] { tap(button(layer<TitleLayer>(), TitleLayer::kHowToPlayTag)); },
         [this] { tap(button(layer<HowToPlayLayer>(), HowToPlayLayer::kBackTag)); }},
        {"keys",
         [] {
             press("Up"); // Replays, in the other corner
             press("Right");
             press("Return");
         },
         [] { press("Escape"); }},
        {"gamepad",
         [] {
             pad(eng::GamepadButton::DPadUp);
             pad(eng::GamepadButton::DPadRight);
             pad(eng::GamepadButton::A);
         },
         [] { pad(eng::GamepadButton::B); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the director and the manager are put back first;
        // otherwise a row would begin with the scene and values the last one left.
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        start(kTitleScene);
        runSteps(1);
        c.open();
        // The layer is looked up after a further step, once the scene asked for has had time to
        // come up.
        runSteps(1);
        ASSERT_EQ(manager()->getCurrentScene(), kHowToPlayScene);
        ASSERT_NE(layer<HowToPlayLayer>(), nullptr);
        c.leave();
        runSteps(1);
        EXPECT_EQ(manager()->getCurrentScene(), kTitleScene);
        EXPECT_NE(layer<TitleLayer>(), nullptr);
    }
}

// Keys and gamepad name the bindings; touch shows the on-screen controls.
TEST_F(HowToPlayTest, OpensOnTheInputLastUsedAndShowsItsControls)
{
    for (const bool keys : {false, true}) {
        SCOPED_TRACE(keys ? "keys" : "touch");
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        start(kTitleScene);
        runSteps(1);
        if (keys) {
            press("Up");
            press("Right");
            press("Return");
        } else {
            tap(button(layer<TitleLayer>(), TitleLayer::kHowToPlayTag));
        }
        runSteps(1);
        const HowToPlayLayer* screen = layer<HowToPlayLayer>();
        ASSERT_NE(screen, nullptr);
        // The input that opened the screen decides the tab: the key presses above lead to Keys,
        // the tap to Touch.
        const InputKind expected = keys ? InputKind::Keys : InputKind::Touch;
        EXPECT_EQ(screen->getShownInput(), expected);
        for (int row = 0; row < HowToPlayLayer::kRows; ++row) {
            // Both nodes must exist whichever tab is shown. For keys the names hold text and the
            // picture is hidden; for touch the names are empty and the picture is visible.
            ASSERT_NE(screen->rowNames(row), nullptr);
            ASSERT_NE(screen->rowPicture(row), nullptr) << "the picture of row " << row << " is in the sheet";
            EXPECT_EQ(screen->rowNames(row)->getString().empty(), !keys) << row;
            EXPECT_EQ(screen->rowPicture(row)->isVisible(), !keys) << row;
        }
    }
}

TEST_F(HowToPlayTest, TheTabsChangeWithTheArrowsAndWithATap)
{
    // Opened directly, with no key or gamepad input in this test, so the screen begins on Touch.
    start(kHowToPlayScene);
    runSteps(1);
    HowToPlayLayer* screen = layer<HowToPlayLayer>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getShownInput(), InputKind::Touch);
    // The presses show the tab order Keys, Gamepad, Touch: Left goes from Touch to Gamepad to Keys
    // and then round to Touch, and Right from Touch goes round to Keys.
    press("Left");
    EXPECT_EQ(screen->getShownInput(), InputKind::Gamepad);
    // Row 2 is the fire row, so its text must equal the name given for that action; the same row
    // is read again for the keys.
    EXPECT_EQ(screen->rowNames(2)->getString(), controlnames::forAction(PlayAction::Fire, InputKind::Gamepad));
    press("Left");
    EXPECT_EQ(screen->getShownInput(), InputKind::Keys);
    EXPECT_EQ(screen->rowNames(2)->getString(), "Z / SPACE");
    press("Left");
    EXPECT_EQ(screen->getShownInput(), InputKind::Touch) << "round from the first tab to the last";
    press("Right");
    EXPECT_EQ(screen->getShownInput(), InputKind::Keys);
    // A tab's menu tag is the base plus the number of its InputKind, so changing the order of that
    // enum moves the tags with it.
    tap(button(screen, HowToPlayLayer::kTabTagBase + int(InputKind::Gamepad)));
    EXPECT_EQ(screen->getShownInput(), InputKind::Gamepad);
}

TEST(ControlNames, NameEveryActionForKeysAndGamepadAndNothingForTouch)
{
    // Touch has no bindings to name, and the empty text is what leaves the names column blank on
    // the touch tab.
    for (const PlayAction action :
         {PlayAction::TurnLeft, PlayAction::TurnRight, PlayAction::Fire, PlayAction::Thrust, PlayAction::Pause}) {
        EXPECT_FALSE(controlnames::forAction(action, InputKind::Keys).empty());
        EXPECT_FALSE(controlnames::forAction(action, InputKind::Gamepad).empty());
        EXPECT_TRUE(controlnames::forAction(action, InputKind::Touch).empty());
    }
    EXPECT_EQ(controlnames::forAction(PlayAction::Pause, InputKind::Keys), "P / ESCAPE");
    EXPECT_EQ(controlnames::forAction(PlayAction::Thrust, InputKind::Gamepad), "B");
    EXPECT_EQ(controlnames::forAction(PlayAction::TurnLeft, InputKind::Gamepad), "LEFT / STICK LEFT");
}

// A player who moved fire to K and thrust to the right shoulder is told so.
TEST(ControlNames, FollowThePlayersOwnBindings)
{
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    eng::KeyboardControlsTable table = eng::KeyboardControlsTable::defaults();
    // Replaces only slot 0 of fire. The default there is Z and the second key stays, so "Z /
    // SPACE" becomes "K / SPACE".
    ASSERT_EQ(table.setKey(eng::ControlTarget::Primary, 0, "K").refusal, eng::KeyboardControlsTable::Refusal::None);
    ASSERT_EQ(table.setButton(eng::ControlTarget::Secondary, eng::GamepadButton::RightShoulder).refusal,
              eng::KeyboardControlsTable::Refusal::None);
    // The changes were made on a local table; the names follow them only once the shared controls
    // accept it.
    ASSERT_TRUE(keys.setTable(table));
    EXPECT_EQ(controlnames::forAction(PlayAction::Fire, InputKind::Keys), "K / SPACE");
    EXPECT_EQ(controlnames::forAction(PlayAction::Thrust, InputKind::Gamepad), "RB");
    // Puts the defaults back, since the shared instance outlives this test and others expect texts
    // such as "Z / SPACE".
    keys.setTable(eng::KeyboardControlsTable::defaults());
}

} // namespace
