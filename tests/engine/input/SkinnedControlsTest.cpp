/*
 * Puts sprites into the skinned bases of the on-screen button and joystick and checks which of
 * them become children and which are visible. The button fixture hangs a base with four pictures
 * and a button in the scene, changes the button by touch or by setHeld, and reads the result
 * through shown(). That helper steps one frame first, because the base looks at its button during
 * the frame. The joystick test needs no scene, as it only compares parents, children and the
 * current background.
 */
#include "InputFixture.h"

#include "input/SkinnedControls.h"

#include <string>

namespace {

using eng::ButtonSkinnedBase;
using eng::JoystickSkinnedBase;
using eng::RefPtr;
using eng::Sprite;
using eng::VirtualButton;
using eng::VirtualJoystick;

// A button base with its four pictures, on screen.
class ButtonSkinnedBaseTest : public InputFixture {
  protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        base = ButtonSkinnedBase::create();
        base->setPosition(200, 16);
        base->setDefaultSprite(normal.get());
        base->setPressSprite(pressed.get());
        base->setDisabledSprite(disabled.get());
        base->setActivatedSprite(activated.get());
        button = VirtualButton::create({{0, 0}, {30, 30}});
        button->setIsHoldable(true);
        base->setButton(button.get());
        scene().addChild(base.get());
    }

    // Which picture shows, after the frame that looks at the button.
    std::string shown()
    {
        step();
        std::string names;
        const std::pair<const char*, Sprite*> pictures[] = {{"default", normal.get()},
                                                            {"pressed", pressed.get()},
                                                            {"disabled", disabled.get()},
                                                            {"activated", activated.get()}};
        for (const auto& [name, sprite] : pictures) {
            // A sprite taken off the base shows nothing, whatever its own flag says, so the parent
            // is checked too. Two pictures at once would read as "default+pressed", so a match
            // with a single name also proves the others hidden.
            if (sprite->getParent() == base.get() && sprite->isVisible())
                names += names.empty() ? name : std::string("+") + name;
        }
        return names;
    }

    RefPtr<Sprite> normal = Sprite::create(), pressed = Sprite::create(), disabled = Sprite::create(),
                   activated = Sprite::create();
    RefPtr<ButtonSkinnedBase> base;
    RefPtr<VirtualButton> button;
};

TEST_F(ButtonSkinnedBaseTest, ShowsOnePictureForTheButtonsState)
{
    EXPECT_EQ(shown(), "default");
    down(1, 205, 20); // the base carries the button to (200, 16)
    EXPECT_EQ(shown(), "pressed");
    up(1, 205, 20);
    EXPECT_EQ(shown(), "default");

    // One setHeld(true) and setHeld(false) pair is one press, which switches a toggleable button
    // on. It stays on after the release, hence "activated" and not "default".
    button->setIsToggleable(true);
    button->setHeld(true);
    button->setHeld(false);
    EXPECT_EQ(shown(), "activated");
    // The button is still switched on here, so disabled wins over activated.
    button->setVisible(false);
    EXPECT_EQ(shown(), "disabled");
}

TEST_F(ButtonSkinnedBaseTest, StateWithoutItsOwnPictureShowsTheDefault)
{
    base->setPressSprite(nullptr);
    EXPECT_EQ(pressed->getParent(), nullptr) << "the old picture leaves the base";
    button->setHeld(true);
    EXPECT_EQ(shown(), "default");
}

TEST_F(ButtonSkinnedBaseTest, OnePictureMayServeSeveralStates)
{
    const RefPtr<Sprite> shared = Sprite::create();
    base->setDisabledSprite(shared.get());
    base->setActivatedSprite(shared.get());
    EXPECT_EQ(disabled->getParent(), nullptr);
    // The shared sprite fills two slots. Replacing it in one must not detach it while the other
    // still uses it; it leaves the base with the second replacement.
    base->setDisabledSprite(disabled.get());
    EXPECT_EQ(shared->getParent(), base.get()) << "still the activated picture";
    base->setActivatedSprite(activated.get());
    EXPECT_EQ(shared->getParent(), nullptr);
}

TEST(JoystickSkinnedBase, ReplacesItsBackgroundAndRefusesAnotherParentsSprite)
{
    const RefPtr<JoystickSkinnedBase> base = JoystickSkinnedBase::create();
    const RefPtr<VirtualJoystick> joystick = VirtualJoystick::create({{0, 0}, {86, 30}});
    const RefPtr<Sprite> first = Sprite::create(), second = Sprite::create(), foreign = Sprite::create();
    base->setJoystick(joystick.get());
    base->setBackgroundSprite(first.get());
    base->setBackgroundSprite(second.get()); // as the controller does every frame
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), base.get());
    // The joystick and one background; a third child would mean that the first background stayed
    // behind.
    EXPECT_EQ(base->getChildrenCount(), 2u);
    EXPECT_EQ(base->getBackgroundSprite(), second.get());

    const RefPtr<eng::Node> elsewhere = eng::Node::create();
    elsewhere->addChild(foreign.get());
    // This sprite already has a parent, so the call changes neither the background nor that
    // parent.
    base->setBackgroundSprite(foreign.get());
    EXPECT_EQ(base->getBackgroundSprite(), second.get());
    EXPECT_EQ(foreign->getParent(), elsewhere.get());
    EXPECT_EQ(joystick->getParent(), base.get());
}

} // namespace
