/*
 * Feeds raw keys, gamepad buttons and stick positions to KeyboardControls and checks which
 * on-screen controls they hold and what listeners hear. The fixture binds a d-pad and three
 * buttons in a running scene, and the tests read the result back as the d-pad's velocity and the
 * buttons' active flags. Calls to step() matter: a release that comes before a step has seen the
 * press is held back until that step. KeyboardControls is one shared instance, so its table,
 * listeners, filter and held keys have to be put back after a test.
 */
#include "InputFixture.h"

#include "core/Director.h"
#include "input/InputFilter.h"
#include "input/KeyboardControls.h"

#include <string>
#include <vector>

namespace {

using eng::ButtonRole;
using eng::GamepadButton;
using eng::KeyboardControls;
using eng::RefPtr;
using eng::Vec2;
using eng::VirtualButton;
using eng::VirtualJoystick;

// Notes presses as "+key" and releases as "-key" in one list, so a test can compare their order as
// well as their number.
class KeyLog : public eng::KeyListener {
  public:
    void onKeyDown(const std::string& key) override { keys.push_back("+" + key); }
    void onKeyUp(const std::string& key) override { keys.push_back("-" + key); }
    std::vector<std::string> keys;
};

// The controller's controls on screen and bound: a two-direction d-pad and
// three holdable buttons.
class KeyboardControlsTest : public InputFixture {
  protected:
    void SetUp() override
    {
        // The base has to run first, because it creates the scene that the controls are added to.
        InputFixture::SetUp();
        dpad = VirtualJoystick::create({{41, 16}, {86, 30}});
        dpad->setIsDPad(true);
        // With two directions and no dead radius the velocity's x is exactly -1, 0 or 1, so the
        // tests can compare it without a tolerance.
        dpad->setNumberOfDirections(2);
        dpad->setDeadRadius(0);
        scene().addChild(dpad.get());
        for (RefPtr<VirtualButton>& b : buttons) {
            // The three buttons share one rectangle. That does no harm, as these tests reach them
            // through their bindings and not by touch.
            b = VirtualButton::create({{400, 16}, {30, 30}});
            b->setIsHoldable(true);
            scene().addChild(b.get());
        }
        keys().bindJoystick(dpad.get());
        keys().bindButton(ButtonRole::Primary, buttons[0].get());
        keys().bindButton(ButtonRole::Secondary, buttons[1].get());
        keys().bindButton(ButtonRole::Start, buttons[2].get());
    }
    void TearDown() override
    {
        keys().setTable(eng::KeyboardControlsTable::defaults());
        // The listener is a member of the fixture, while KeyboardControls outlives it. It has to
        // be off the list before the fixture is destroyed, and taking it off before the base's
        // TearDown also keeps it from hearing the releases made there.
        keys().removeListener(&listener);
        InputFixture::TearDown();
    }
    static KeyboardControls& keys() { return KeyboardControls::instance(); }
    float x() const { return dpad->getVelocity().x; }
    // The order is Primary, Secondary, Start, as bound in SetUp; the expected lists in the tests
    // rely on it.
    std::vector<bool> active() const
    {
        return {buttons[0]->getActive(), buttons[1]->getActive(), buttons[2]->getActive()};
    }

    RefPtr<VirtualJoystick> dpad;
    RefPtr<VirtualButton> buttons[3];
    KeyLog listener;
};

TEST_F(KeyboardControlsTest, KeysHoldTheControlsLikeFingers)
{
    struct Case {
        const char* key;
        float x;
        std::vector<bool> active;
    };
    const Case cases[] = {
        {"Left", -1, {false, false, false}}, {"A", -1, {false, false, false}},     {"Right", 1, {false, false, false}},
        {"D", 1, {false, false, false}},     {"Z", 0, {true, false, false}},       {"Space", 0, {true, false, false}},
        {"X", 0, {false, true, false}},      {"Up", 0, {false, true, false}},      {"P", 0, {false, false, true}},
        {"Escape", 0, {false, false, true}}, {"Return", 0, {false, false, false}}, {"left", -1, {false, false, false}},
    };
    for (const Case& c : cases) {
        keys().keyDown(c.key);
        EXPECT_EQ(x(), c.x) << c.key;
        EXPECT_EQ(active(), c.active) << c.key;
        // Without this step the press and release would count as a quick tap, and the control
        // would still be held when the release is checked below.
        step();
        keys().keyUp(c.key);
        EXPECT_EQ(x(), 0) << c.key << " released";
        EXPECT_EQ(active(), (std::vector<bool>{false, false, false})) << c.key << " released";
    }
}

TEST_F(KeyboardControlsTest, TwoKeysForOneControlHoldUntilBothAreUp)
{
    keys().keyDown("Left");
    keys().keyDown("A");
    step();
    keys().keyUp("Left");
    EXPECT_EQ(x(), -1);
    keys().keyUp("A");
    EXPECT_EQ(x(), 0);

    keys().keyDown("Z");
    keys().keyDown("Space");
    // If presses were merely counted, three downs and two ups would leave the button held at the
    // end.
    keys().keyDown("Z"); // a repeat counts once
    step();
    keys().keyUp("Z");
    EXPECT_TRUE(buttons[0]->getActive());
    keys().keyUp("Space");
    EXPECT_FALSE(buttons[0]->getActive());
}

TEST_F(KeyboardControlsTest, MostRecentDirectionWins)
{
    keys().keyDown("Left");
    keys().keyDown("Right");
    EXPECT_EQ(x(), 1);
    step();
    keys().keyUp("Right");
    EXPECT_EQ(x(), -1) << "the side still held takes over";
    keys().keyDown("D");
    step();
    // D is newer than Left, so letting go of the older side changes nothing: x stays at 1.
    keys().keyUp("Left");
    EXPECT_EQ(x(), 1);
}

TEST_F(KeyboardControlsTest, GamepadDrivesTheSameControls)
{
    keys().gamepadButton(GamepadButton::DPadLeft, true);
    EXPECT_EQ(x(), -1);
    // The step lets the d-pad's release below take effect at once; otherwise x would still be -1
    // when it is checked for 0.
    step();
    keys().gamepadButton(GamepadButton::DPadLeft, false);
    keys().gamepadButton(GamepadButton::A, true);
    keys().gamepadButton(GamepadButton::B, true);
    keys().gamepadButton(GamepadButton::Start, true);
    EXPECT_EQ(active(), (std::vector<bool>{true, true, true}));
    keys().gamepadButton(GamepadButton::DPadUp, true);
    EXPECT_EQ(x(), 0) << "up and down do not move a left/right d-pad";

    struct Case {
        float stick, x;
    };
    // The stick acts as a switch and not in proportion: 0.6 and 0.9 both give 1. From rest 0.4 is
    // too little, while -0.5 is enough to go left; 0.1 and -0.2 let go again.
    const Case sweep[] = {{0.4f, 0}, {0.6f, 1}, {0.9f, 1}, {0.1f, 0}, {-0.5f, -1}, {-0.2f, 0}};
    for (const Case& c : sweep) {
        keys().gamepadStickX(c.stick);
        EXPECT_EQ(x(), c.x) << c.stick;
        // Each position needs its own step, or the return to the middle would be held over like a
        // quick tap and x would not be 0 yet.
        step();
    }

    keys().gamepadStickX(-0.8f);
    keys().keyDown("Right");
    // Moving from -0.8 to -0.9 stays on the left side, so it is no new press and does not overtake
    // the Right key.
    keys().gamepadStickX(-0.9f);
    EXPECT_EQ(x(), 1) << "a stick that only wobbles keeps the key pressed since in the lead";
}

// A press and release that both arrive before a step (a quick tap) hold the
// control for that one step; listeners hear both at once.
TEST_F(KeyboardControlsTest, AQuickTapHoldsItsControlForOneStep)
{
    struct Case {
        const char* what;
        void (*tap)(KeyboardControls&);
        float x;
        std::vector<bool> active;
    };
    const Case cases[] = {
        {"Z",
         [](KeyboardControls& k) {
             k.keyDown("Z");
             k.keyUp("Z");
         },
         0,
         {true, false, false}},
        {"P",
         [](KeyboardControls& k) {
             k.keyDown("P");
             k.keyUp("P");
         },
         0,
         {false, false, true}},
        {"Left",
         [](KeyboardControls& k) {
             k.keyDown("Left");
             k.keyUp("Left");
         },
         -1,
         {false, false, false}},
        {"pad B",
         [](KeyboardControls& k) {
             k.gamepadButton(GamepadButton::B, true);
             k.gamepadButton(GamepadButton::B, false);
         },
         0,
         {false, true, false}},
        {"stick flicked right and back",
         [](KeyboardControls& k) {
             // The stick follows the same rule as keys: out to 1 and back to 0 before a step still
             // gives x = 1 until that step.
             k.gamepadStickX(1);
             k.gamepadStickX(0);
         },
         1,
         {false, false, false}},
    };
    keys().addListener(&listener);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.tap(keys());
        // The tap is already over here, yet its control is still held, because no step has run
        // since the press.
        EXPECT_EQ(x(), c.x);
        EXPECT_EQ(active(), c.active);
        step(); // the step that sees the tap
        EXPECT_EQ(x(), 0);
        EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));
    }
    // The gamepad's B is heard as Escape, which accounts for the last pair. The stick flick adds
    // no entry, since the stick is not reported as a key.
    EXPECT_EQ(listener.keys,
              (std::vector<std::string>{"+Z", "-Z", "+P", "-P", "+Left", "-Left", "+Escape", "-Escape"}));
}

TEST_F(KeyboardControlsTest, AQuickTapPressedAgainOrDroppedByFocusLoss)
{
    // Down, up and down again before the step: still held after it.
    keys().keyDown("Z");
    keys().keyUp("Z");
    // The second press has to cancel the release still waiting from the first; otherwise the step
    // would let go of a key that is down.
    keys().keyDown("Z");
    step();
    EXPECT_TRUE(buttons[0]->getActive());
    keys().keyUp("Z");
    EXPECT_FALSE(buttons[0]->getActive()) << "a step has seen it: the release is at once";

    // The stick crossing sides within one step ends on the new side.
    keys().gamepadStickX(-1);
    // Going from -1 straight to 1 releases left and presses right in one call. The waiting release
    // of left must not leave the d-pad there after the step.
    keys().gamepadStickX(1);
    step();
    EXPECT_EQ(x(), 1);
    keys().gamepadStickX(0);
    EXPECT_EQ(x(), 0);

    // Focus lost: a waiting tap goes at once too.
    keys().keyDown("X");
    keys().keyUp("X");
    // No step follows, so the check below shows that releaseAll drops the waiting release together
    // with the hold.
    keys().releaseAll();
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));
}

// A menu over the paused game answers a tap at once and may resume play in
// that frame; the tap must not hold its control for play as well. A tap in
// play and a key held over the pause still count.
TEST_F(KeyboardControlsTest, ATapWhileTheClockStandsStillIsNotHeldOver)
{
    eng::Director& director = eng::Director::instance();
    director.pause();
    keys().keyDown("Escape");
    keys().keyUp("Escape");
    keys().gamepadButton(GamepadButton::Start, true);
    keys().gamepadButton(GamepadButton::Start, false);
    // No step runs between the taps and resume, so a hold carried over from the pause would still
    // show in the check that follows.
    director.resume();
    EXPECT_FALSE(buttons[2]->getActive());

    director.pause();
    keys().keyDown("Z"); // down in the menu, held on into play
    director.resume();
    step();
    keys().keyDown("P");
    keys().keyUp("P");
    // Z counts as held since the menu, and P, already released, is held over for one step because
    // it was tapped with the clock running. The next step drops P and leaves Z.
    EXPECT_EQ(active(), (std::vector<bool>{true, false, true}));
    step();
    EXPECT_EQ(active(), (std::vector<bool>{true, false, false}));
    keys().keyUp("Z");
}

TEST_F(KeyboardControlsTest, ReleaseAllLetsGoOfEverything)
{
    keys().addListener(&listener);
    keys().keyDown("Left");
    keys().keyDown("Z");
    keys().gamepadButton(GamepadButton::Start, true);
    keys().gamepadStickX(1);
    // Clearing the presses leaves only what releaseAll itself reports.
    listener.keys.clear();
    keys().releaseAll();
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));
    // Four inputs were held but three releases are heard: the gamepad's Start goes by the name
    // Escape, and the stick has no key name.
    EXPECT_EQ(listener.keys, (std::vector<std::string>{"-Left", "-Z", "-Escape"}));
}

TEST_F(KeyboardControlsTest, ListenersHearEveryKeyAndGamepadButtonsAsKeys)
{
    keys().addListener(&listener);
    keys().keyDown("Return");
    keys().keyUp("Return");
    keys().keyDown("F7");
    keys().gamepadButton(GamepadButton::A, true);
    keys().gamepadButton(GamepadButton::DPadDown, true);
    keys().gamepadButton(GamepadButton::B, false);
    // Listeners get keys that drive no control, such as F7, and A arrives as the same "Return" as
    // the real key. The release of B is passed on although no press came before it.
    EXPECT_EQ(listener.keys, (std::vector<std::string>{"+Return", "-Return", "+F7", "+Return", "+Down", "-Escape"}));
}

TEST_F(KeyboardControlsTest, ListenerMayRemoveItselfWhileHearing)
{
    struct Quitter : eng::KeyListener {
        void onKeyDown(const std::string&) override
        {
            ++heard;
            // The list of listeners changes while it is being walked. The one added after this
            // must still get the same key press, which the count of two below confirms.
            KeyboardControls::instance().removeListener(this);
        }
        int heard = 0;
    } quitter;
    // The quitter lives on the stack; by removing itself at the first key it leaves no pointer to
    // it behind when the test ends.
    keys().addListener(&quitter);
    keys().addListener(&listener);
    keys().keyDown("P");
    keys().keyDown("P");
    EXPECT_EQ(quitter.heard, 1);
    // The repeated P reaches the listener a second time, though a repeat does not count as another
    // hold on a control.
    EXPECT_EQ(listener.keys.size(), 2u);
}

TEST_F(KeyboardControlsTest, BindingFollowsTheControlsOnScreen)
{
    keys().keyDown("Left");
    keys().keyDown("X");
    // Left and X stay down throughout, so it is the removal that ends the hold. The fixture's own
    // references keep both controls alive for reading afterwards.
    dpad->removeFromParent();
    buttons[1]->removeFromParent();
    EXPECT_EQ(x(), 0) << "a control leaving the screen lets go";
    EXPECT_FALSE(buttons[1]->getActive());
    keys().keyDown("Right");
    EXPECT_EQ(x(), 0) << "and is no longer driven";

    const RefPtr<VirtualJoystick> next = VirtualJoystick::create({{41, 16}, {86, 30}});
    scene().addChild(next.get());
    keys().bindJoystick(next.get());
    // Left and Right are both down by now; Right came last, so the new d-pad starts at 1.
    EXPECT_EQ(next->getVelocity().x, 1) << "keys already down hold a newly bound control";
    // Unbinding lets go of the control even though the keys are still down.
    keys().unbind(next.get());
    EXPECT_EQ(next->getVelocity().x, 0);
}

// The player's own table: the new keys and buttons drive the controls, the
// old ones no longer do, menus still hear the gamepad under its key names.
TEST_F(KeyboardControlsTest, ASetTableDrivesTheControlsByItsKeysAndButtons)
{
    eng::KeyboardControlsTable table = eng::KeyboardControlsTable::defaults();
    // Only the first slot changes, so Space in the second slot still fires while Z does not. Start
    // likewise trades P for Q, and Left gives up A but keeps the Left key.
    ASSERT_TRUE(table.setKey(eng::ControlTarget::Primary, 0, "F").accepted());
    ASSERT_TRUE(table.setKey(eng::ControlTarget::Start, 0, "Q").accepted());
    ASSERT_TRUE(table.setKey(eng::ControlTarget::Left, 1, "").accepted());
    ASSERT_TRUE(table.setButton(eng::ControlTarget::Primary, GamepadButton::RightShoulder).accepted());
    ASSERT_TRUE(keys().setTable(table));
    keys().addListener(&listener);

    struct Case {
        const char* key;
        float x;
        std::vector<bool> active;
    };
    const Case cases[] = {
        {"F", 0, {true, false, false}},      {"Z", 0, {false, false, false}}, {"Space", 0, {true, false, false}},
        {"Q", 0, {false, false, true}},      {"P", 0, {false, false, false}}, {"A", 0, {false, false, false}},
        {"Left", -1, {false, false, false}},
    };
    for (const Case& c : cases) {
        keys().keyDown(c.key);
        EXPECT_EQ(x(), c.x) << c.key;
        EXPECT_EQ(active(), c.active) << c.key;
        // The step after the press makes the release take effect at once, so one case's hold
        // cannot show up in the next.
        step();
        keys().keyUp(c.key);
        step();
    }

    listener.keys.clear();
    keys().gamepadButton(GamepadButton::RightShoulder, true);
    EXPECT_EQ(active(), (std::vector<bool>{true, false, false}));
    step();
    keys().gamepadButton(GamepadButton::RightShoulder, false);
    keys().gamepadButton(GamepadButton::A, true);
    step();
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false})) << "A no longer fires";
    // The names that menus hear do not come from the table: A is still "Return", and RightShoulder
    // adds no entry although it now fires.
    EXPECT_EQ(listener.keys, (std::vector<std::string>{"+Return"})) << "but still presses menu buttons";
}

TEST_F(KeyboardControlsTest, AnUnusableTableIsRefusedAndTheOldOneKept)
{
    eng::KeyboardControlsTable broken = eng::KeyboardControlsTable::defaults();
    broken.controls[2].keys[0] = broken.controls[0].keys[0]; // fire and turn left on one key
    EXPECT_FALSE(keys().setTable(broken));
    EXPECT_EQ(keys().table(), eng::KeyboardControlsTable::defaults());
    // Left was the key made ambiguous above. It must still move the d-pad and hold no button, as
    // in the table that was kept.
    keys().keyDown("Left");
    EXPECT_EQ(x(), -1);
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));
}

// Nothing stays held under a key that no longer drives it.
TEST_F(KeyboardControlsTest, ANewTableLetsGoOfWhatTheOldOneHeld)
{
    keys().keyDown("Z");
    keys().keyDown("Left");
    step();
    eng::KeyboardControlsTable table = eng::KeyboardControlsTable::defaults();
    ASSERT_TRUE(table.setKey(eng::ControlTarget::Primary, 0, "F").accepted());
    ASSERT_TRUE(keys().setTable(table));
    // No step and no key release are needed. Left has the same key in both tables and is let go
    // too, so holds are dropped as a whole and not carried over.
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));
}

TEST_F(KeyboardControlsTest, TheLastDeviceIsTheOneThatPressedLast)
{
    keys().keyDown("Z");
    EXPECT_EQ(keys().lastDevice(), KeyboardControls::Device::Keyboard);
    // Neither Y nor F1 drives a control in the default table, yet pressing them changes the last
    // device.
    keys().gamepadButton(GamepadButton::Y, true);
    EXPECT_EQ(keys().lastDevice(), KeyboardControls::Device::Gamepad);
    keys().gamepadButton(GamepadButton::Y, false);
    keys().keyUp("Z");
    EXPECT_EQ(keys().lastDevice(), KeyboardControls::Device::Gamepad) << "a release says nothing";
    keys().keyDown("F1");
    EXPECT_EQ(keys().lastDevice(), KeyboardControls::Device::Keyboard);
}

} // namespace

namespace {

// Takes everything while `taking`.
class SwitchFilter : public eng::InputFilter {
  public:
    // Returning true takes the input, which then goes no further; the arguments play no part in
    // the answer.
    bool takesKey(const std::string&, bool) override { return taking; }
    bool takesGamepadButton(GamepadButton, bool) override { return taking; }
    bool takesGamepadStickX(float) override { return taking; }
    bool takesPointerMoved(eng::Vec2) override { return taking; }
    bool takesTouch(eng::InputObserver::TouchPhase, int, eng::Vec2) override { return taking; }
    bool taking = true;
};

} // namespace

// Keys, buttons and the stick a filter takes neither hold a control nor
// reach a listener; what it lets through works as ever.
TEST_F(KeyboardControlsTest, AFilterTakesInputBeforeTheControlsAndListeners)
{
    SwitchFilter filter;
    // The filter is a local object, so it has to be unset before the test returns; the teardown
    // still uses KeyboardControls after that.
    keys().setFilter(&filter);
    keys().addListener(&listener);
    keys().keyDown("Left");
    keys().gamepadButton(GamepadButton::A, true);
    keys().gamepadStickX(1);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(listener.keys.empty());
    filter.taking = false;
    // The inputs taken earlier left no trace: Right alone decides x, and "+Right" is the only
    // entry in the log.
    keys().keyDown("Right");
    EXPECT_EQ(x(), 1);
    EXPECT_EQ(listener.keys, (std::vector<std::string>{"+Right"}));
    keys().keyUp("Right");
    keys().setFilter(nullptr);
}
