// The touch panel: layout for both field shapes, the d-pad picture, the
// pause button, the Ready sign and the keyboard binding.
#include "PlayerFixture.h"

#include "input/KeyboardControls.h"
#include "input/SkinnedControls.h"
#include "input/TouchDispatcher.h"
#include "manager/GameRules.h"

#include <algorithm>
#include <vector>

namespace {

// What one window shape should produce. Positions are in field points, while the window is in
// pixels.
struct LayoutCase {
    eng::Size window; // pixels
    bool tablet;
    eng::Vec2 dpad, fire, thrust; // x < 0: counted from the right edge
    float pauseY;
    float dpadRadius;
};

class ControllerLayout : public PlayerFixture, public ::testing::WithParamInterface<LayoutCase> {};

// On a field 480 points wide, a fire x of -59 means 421 and a thrust x of -23 means 457, so both
// buttons keep their distance from the right edge whatever the width.
INSTANTIATE_TEST_SUITE_P(Shapes, ControllerLayout,
                         ::testing::Values(LayoutCase{{1280, 720}, false, {41, 16}, {-59, 16}, {-23, 16}, 16, 43},
                                           LayoutCase{{1024, 768}, true, {34, 19}, {-49, 19}, {-19, 19}, 19, 37}));

TEST_P(ControllerLayout, ControlsSitWhereTheFieldShapeWantsThem)
{
    const LayoutCase& c = GetParam();
    // The window is set before the layer is created, since the layout is picked for the field
    // shape at that time. The assertion after it makes sure that the window really counts as the
    // shape the case is about.
    eng::Director::instance().setWinSizeInPixels(c.window);
    ASSERT_EQ(GameManager::sharedGameManager()->isiPad(), c.tablet);
    eng::RefPtr<ControllerLayer> layer = ControllerLayer::create();
    ASSERT_TRUE(layer);
    // Read after the window change, because the right-hand controls and the pause button in the
    // middle are measured by this width.
    const float w = GameManager::sharedGameManager()->contentSize().width;
    struct Expected {
        int tag;
        eng::Vec2 position;
    } expected[] = {
        {ControllerLayer::kDpadTag, c.dpad},
        {ControllerLayer::kPauseTag, {w / 2, c.pauseY}},
        {ControllerLayer::kFireTag, {w + c.fire.x, c.fire.y}},
        {ControllerLayer::kThrustTag, {w + c.thrust.x, c.thrust.y}},
    };
    for (const Expected& e : expected) {
        eng::Node* control = layer->getChildByTag(e.tag);
        ASSERT_NE(control, nullptr) << e.tag;
        EXPECT_EQ(control->getPosition(), e.position) << e.tag;
        EXPECT_EQ(control->getZOrder(), ControllerLayer::kControlZ) << e.tag;
    }
    // The d-pad's radius changes with the shape, while fire and thrust keep 18 and pause keeps the
    // default.
    EXPECT_EQ(layer->getDpad()->getJoystickRadius(), c.dpadRadius);
    EXPECT_TRUE(layer->getDpad()->isDPad());
    EXPECT_EQ(layer->getBbutton()->getRadius(), 18.0f);
    EXPECT_EQ(layer->getAbutton()->getRadius(), 18.0f);
    EXPECT_EQ(layer->getPauseButton()->getRadius(), eng::VirtualButton::kDefaultRadius);
    auto* base = dynamic_cast<eng::JoystickSkinnedBase*>(layer->getChildByTag(ControllerLayer::kDpadTag));
    ASSERT_NE(base, nullptr);
    ASSERT_NE(base->getBackgroundSprite(), nullptr);
    EXPECT_TRUE(shows(*base->getBackgroundSprite(), c.tablet ? "Controller-DPad-iPad.png" : "Controller-DPad.png"));

    // Fire and thrust carry pictures of their own, round in both layouts.
    struct Picture {
        int tag;
        const char* phone;
        const char* tablet;
    };
    for (const Picture& p :
         {Picture{ControllerLayer::kFireTag, "Controller-Fire.png", "Controller-Fire-iPad.png"},
          Picture{ControllerLayer::kThrustTag, "Controller-Thrust.png", "Controller-Thrust-iPad.png"}}) {
        const char* name = c.tablet ? p.tablet : p.phone;
        SCOPED_TRACE(name);
        const eng::Node* button = layer->getChildByTag(p.tag);
        // A button may have several child sprites, so the search asks for one that is both visible
        // and showing the expected picture. Finding a hidden sprite with the right picture would
        // prove nothing.
        const auto shown = std::find_if(button->getChildren().begin(), button->getChildren().end(), [&](const auto& n) {
            const auto* sprite = dynamic_cast<const eng::Sprite*>(n.get());
            return sprite != nullptr && sprite->isVisible() && shows(*sprite, name);
        });
        // Must be an assertion that stops the test, as the iterator is dereferenced right after
        // it.
        ASSERT_NE(shown, button->getChildren().end());
        // Equal width and height stand for a round picture.
        EXPECT_EQ((*shown)->getContentSize().width, (*shown)->getContentSize().height);
    }
}

class ControllerPanel : public PlayerFixture {
  protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        startLevel();
    }

    eng::JoystickSkinnedBase& dpadBase() { return *controls().getDpadBase(); }
    // Where a finger lands on the control's centre, in window pixels.
    static eng::Vec2 worldCentre(const eng::Node& control)
    {
        // A node's position is in the coordinates of its parent, so the parent does the conversion
        // and not the control itself.
        return control.getParent()->convertToWorldSpace(control.getPosition());
    }
    // Looks at the children of the panel and one level below them, so the sign is found whether it
    // hangs on the panel directly or inside another node. Null if it is in neither place.
    eng::Sprite* readySign()
    {
        for (const auto& child : controls().getChildren()) {
            if (child->getTag() == ControllerLayer::kReadyTag) return dynamic_cast<eng::Sprite*>(child.get());
            if (eng::Node* inner = child->getChildByTag(ControllerLayer::kReadyTag)) {
                return dynamic_cast<eng::Sprite*>(inner);
            }
        }
        return nullptr;
    }
};

TEST_F(ControllerPanel, TouchingLeftOfTheDpadCentreShowsTheLeftPictureUntilTheFingerLifts)
{
    const eng::Vec2 centre = worldCentre(*controls().getDpad());
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    // The d-pad answers in whole directions: 20 points off the centre already gives a full -1.
    touches.touchBegan(1, centre - eng::Vec2{20, 0});
    runSteps(1);
    EXPECT_EQ(controls().getDpad()->getVelocity().x, -1.0f);
    // The base's tag tells which picture it stands for, so tag and sprite are checked together to
    // catch one changing without the other.
    EXPECT_EQ(dpadBase().getTag(), ControllerLayer::kDpadPictureLeft);
    EXPECT_TRUE(shows(*dpadBase().getBackgroundSprite(), "Controller-DPad-Left.png"));
    // The same touch id slides across the centre, so the picture has to turn from left to right
    // without the finger lifting.
    touches.touchMoved(1, centre + eng::Vec2{20, 0});
    runSteps(1);
    EXPECT_EQ(dpadBase().getTag(), ControllerLayer::kDpadPictureRight);
    EXPECT_TRUE(shows(*dpadBase().getBackgroundSprite(), "Controller-DPad-Right.png"));
    touches.touchEnded(1, centre + eng::Vec2{20, 0});
    runSteps(1);
    EXPECT_EQ(controls().getDpad()->getVelocity().x, 0.0f);
    EXPECT_EQ(dpadBase().getTag(), ControllerLayer::kDpadPictureCentre);
    EXPECT_TRUE(shows(*dpadBase().getBackgroundSprite(), "Controller-DPad.png"));
}

TEST_F(ControllerPanel, ButtonsAreActiveExactlyWhileHeld)
{
    eng::VirtualButton* fire = controls().getBbutton();
    const eng::Vec2 at = worldCentre(*fire);
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    touches.touchBegan(7, at);
    EXPECT_TRUE(fire->getActive());
    // Asked twice on purpose: reading the state must not use up the press.
    EXPECT_TRUE(fire->getActive()) << "holdable: stays active while the finger is on it";
    EXPECT_FALSE(controls().getAbutton()->getActive());
    // A step passes while the finger is down, so the press has been seen before it ends and the
    // button may go inactive at once on release.
    runSteps(1);
    touches.touchEnded(7, at);
    EXPECT_FALSE(fire->getActive());
}

TEST_F(ControllerPanel, KeyboardDrivesTheControlsWhileTheLayerIsOnScreen)
{
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    keys.keyDown("Left");
    EXPECT_EQ(controls().getDpad()->getVelocity().x, -1.0f);
    keys.keyUp("Left");
    keys.keyDown("Z");
    EXPECT_TRUE(controls().getBbutton()->getActive());
    keys.keyUp("Z");
    keys.keyDown("X");
    EXPECT_TRUE(controls().getAbutton()->getActive());
    keys.keyUp("X");
    EXPECT_TRUE(controls().getAbutton()->getActive()) << "released before a step saw it: held for one step";
    runSteps(1);
    EXPECT_FALSE(controls().getAbutton()->getActive());

    // Holds the layer so that it outlives its removal from the scene and can still be asked about
    // its d-pad.
    eng::RefPtr<ControllerLayer> layer(&controls());
    layer->removeFromParent();
    // Sent after the removal: a binding left behind would still turn the d-pad of the layer that
    // is gone from the screen.
    keys.keyDown("Right");
    EXPECT_EQ(layer->getDpad()->getVelocity().x, 0.0f) << "unbound once off screen";
    keys.keyUp("Right");
}

// Keyboard or gamepad play fades the d-pad, fire, thrust and pause buttons
// out (the pause button no longer sits over the field); the next touch
// brings them back and still counts.
TEST_F(ControllerPanel, TheTouchControlsFadeForKeysAndComeBackOnATouch)
{
    // Reads the opacity of the skins that hold the controls, in the order d-pad, fire, thrust,
    // pause. The buttons' parents are asked because the skin is what fades.
    const auto opacities = [this] {
        std::vector<int> shown;
        for (const eng::Node* base :
             {static_cast<eng::Node*>(controls().getDpadBase()), controls().getBbutton()->getParent(),
              controls().getAbutton()->getParent(), controls().getPauseButton()->getParent()})
            shown.push_back(base->getOpacity());
        return shown;
    };
    const std::vector<int> faded{0, 0, 0, 0};
    const std::vector<int> visible{255, 255, 255, 255};
    // The seconds are turned into steps at 60 a second and one more is added for the part cut off:
    // a fade of 0.25 seconds would give 15 + 1 = 16 steps.
    const int fadeSteps = int(ControllerLayer::kFadeSeconds * 60) + 1;
    eng::KeyboardControls& keys = eng::KeyboardControls::instance();
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    EXPECT_TRUE(controls().touchControlsShown());
    EXPECT_EQ(opacities(), visible);

    keys.keyDown("Z");
    runSteps(fadeSteps);
    keys.keyUp("Z");
    EXPECT_FALSE(controls().touchControlsShown());
    EXPECT_EQ(opacities(), faded);
    // The key is up by now, so this shows that letting go of the keys does not bring the controls
    // back.
    runSteps(1);
    EXPECT_EQ(opacities(), faded) << "they stay out while the keys play";

    eng::VirtualButton* fire = controls().getBbutton();
    // The finger lands on a button that is fully faded out, and is kept down until the controls
    // are back.
    touches.touchBegan(4, worldCentre(*fire));
    EXPECT_TRUE(fire->getActive()) << "the touch that brings them back still fires";
    runSteps(fadeSteps);
    EXPECT_TRUE(controls().touchControlsShown());
    EXPECT_EQ(opacities(), visible);
    touches.touchEnded(4, worldCentre(*fire));

    keys.gamepadButton(eng::GamepadButton::A, true);
    // Press and release come without a step between them; even so short a press counts as gamepad
    // play.
    keys.gamepadButton(eng::GamepadButton::A, false);
    runSteps(fadeSteps);
    EXPECT_EQ(opacities(), faded) << "a gamepad fades them too";
    // This point is on no control in particular: a touch does not need to hit a button to bring
    // them back.
    touches.touchBegan(5, {160, 120}); // anywhere on the field
    touches.touchEnded(5, {160, 120});
    runSteps(fadeSteps);
    EXPECT_EQ(opacities(), visible);
}

TEST_F(ControllerPanel, BothActionButtonsThrustAndFireTogether)
{
    launchShip();
    holdThrust(true);
    holdFire(true);
    // Two steps with fire held must give exactly one shot, so the second step may not fire again.
    runSteps(2);
    EXPECT_GT(ship().getSpeed(), 0.0f);
    EXPECT_EQ(childrenTagged(GameRules::kPlayerShotTag).size(), 1u);
}

TEST_F(ControllerPanel, PauseButtonPlaysThePauseSound)
{
    // Held for one step so that the press is noticed, then released. The further steps give a
    // repeated sound the chance to show up, and the count must stay at 1.
    controls().getPauseButton()->setHeld(true);
    runSteps(1);
    controls().getPauseButton()->setHeld(false);
    runSteps(3);
    EXPECT_EQ(plays("SFX_PAUSE"), 1);
}

TEST_F(ControllerPanel, ReadySignBlinksForTwoSecondsThenHides)
{
    eng::Sprite* ready = readySign();
    ASSERT_NE(ready, nullptr);
    EXPECT_FALSE(ready->isVisible());
    controls().blinkReady();
    int shown = 0;
    // Two seconds are 120 steps. The loop stops one short of that, and the two steps after it go
    // one past the end, when the sign must be hidden.
    for (int i = 0; i < 119; ++i) {
        runSteps(1);
        shown += ready->isVisible() ? 1 : 0;
    }
    EXPECT_GT(shown, 0);
    // Fewer than 119 visible steps means that the sign was hidden for at least one of them.
    EXPECT_LT(shown, 119) << "blinking, not steady";
    runSteps(2);
    EXPECT_FALSE(ready->isVisible());
}

TEST_F(ControllerPanel, ShipArrivalBlinksReadyAgain)
{
    eng::Sprite* ready = readySign();
    ASSERT_NE(ready, nullptr);
    // The level blinks it from 2.0 s to 4.0 s; the ship arrives at 3.0 s.
    runSeconds(4.5);
    // At 4.5 seconds the level's own blink is over, so an action still running must come from the
    // ship's arrival. That one lasts from 3.0 to 5.0 seconds, and 4.5 + 0.6 = 5.1 is just past its
    // end.
    EXPECT_GT(ready->numberOfRunningActions(), 0u);
    runSeconds(0.6);
    EXPECT_EQ(ready->numberOfRunningActions(), 0u);
    EXPECT_FALSE(ready->isVisible());
}

} // namespace
