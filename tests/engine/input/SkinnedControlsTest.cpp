/*
 * Checks how skinned bases show sprites around a button or joystick and how they take over and
 * give up those sprites. The button tests change the button's state, run one frame and read back
 * which sprites are visible children of the base. The joystick test looks at parent links alone
 * and needs no running scene.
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
        base->setDefaultSprite(normal);
        base->setPressSprite(pressed);
        base->setDisabledSprite(disabled);
        base->setActivatedSprite(activated);
        button = VirtualButton::create({{0, 0}, {30, 30}});
        button->setIsHoldable(true);
        base->setButton(button);
        scene().addChild(base);
    }

    // Which picture shows, after the frame that looks at the button.
    std::string shown()
    {
        step();
        std::string names;
        const std::pair<const char*, Sprite*> pictures[] = {
            {"default", normal}, {"pressed", pressed}, {"disabled", disabled}, {"activated", activated}};
        for (const auto& [name, sprite] : pictures) {
            // A sprite counts when it is both attached to this base and visible. Two at once would
            // give a name such as "default+pressed", so a surplus picture fails the comparison as
            // well.
            if (sprite->getParent() == base.get() && sprite->isVisible())
                names += names.empty() ? name : std::string("+") + name;
        }
        return names;
    }

    // The fixture holds its own references, so a sprite can still be asked for its parent after
    // the base has dropped it.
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

    button->setIsToggleable(true);
    // One hold and release make one press, which flips the toggle on. It stays on after the
    // release, hence the activated picture.
    button->setHeld(true);
    button->setHeld(false);
    EXPECT_EQ(shown(), "activated");
    // Hiding the button counts as disabled and takes precedence over the toggle that was just
    // switched on.
    button->setVisible(false);
    EXPECT_EQ(shown(), "disabled");
}

TEST_F(ButtonSkinnedBaseTest, StateWithoutItsOwnPictureShowsTheDefault)
{
    // Null empties the slot, which must also detach the sprite that was in it.
    base->setPressSprite(nullptr);
    EXPECT_EQ(pressed->getParent(), nullptr) << "the old picture leaves the base";
    // The button is held and would show its pressed picture; with that slot empty, the default
    // fills in.
    button->setHeld(true);
    EXPECT_EQ(shown(), "default");
}

TEST_F(ButtonSkinnedBaseTest, OnePictureMayServeSeveralStates)
{
    const RefPtr<Sprite> shared = Sprite::create();
    // The same sprite goes into two slots, and the second call must accept a sprite that is
    // already a child of this base.
    base->setDisabledSprite(shared);
    base->setActivatedSprite(shared);
    EXPECT_EQ(disabled->getParent(), nullptr);
    // The sprite leaves one slot but is still used by the other, so it may be detached only once
    // no slot refers to it. The next replacement is the one that frees it.
    base->setDisabledSprite(disabled);
    EXPECT_EQ(shared->getParent(), base.get()) << "still the activated picture";
    base->setActivatedSprite(activated);
    EXPECT_EQ(shared->getParent(), nullptr);
}

TEST(JoystickSkinnedBase, ReplacesItsBackgroundAndRefusesAnotherParentsSprite)
{
    const RefPtr<JoystickSkinnedBase> base = JoystickSkinnedBase::create();
    const RefPtr<VirtualJoystick> joystick = VirtualJoystick::create({{0, 0}, {86, 30}});
    const RefPtr<Sprite> first = Sprite::create(), second = Sprite::create(), foreign = Sprite::create();
    base->setJoystick(joystick);
    base->setBackgroundSprite(first);
    base->setBackgroundSprite(second); // as the controller does every frame
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), base.get());
    // The joystick and the second background. A count of 3 would mean that the replaced sprite was
    // left behind.
    EXPECT_EQ(base->getChildrenCount(), 2u);
    EXPECT_EQ(base->getBackgroundSprite(), second.get());

    const RefPtr<eng::Node> elsewhere = eng::Node::create();
    elsewhere->addChild(foreign);
    // The sprite already belongs to another node, so the call is refused as a whole: the old
    // background stays in place and the sprite keeps its parent.
    base->setBackgroundSprite(foreign);
    EXPECT_EQ(base->getBackgroundSprite(), second.get());
    EXPECT_EQ(foreign->getParent(), elsewhere.get());
    EXPECT_EQ(joystick->getParent(), base.get());
}

} // namespace
