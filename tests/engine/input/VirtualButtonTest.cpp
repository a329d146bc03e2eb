#include "InputFixture.h"

#include "input/VirtualButton.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using eng::RefPtr;
using eng::Vec2;
using eng::VirtualButton;

// A fire button: 30 x 30 at (200, 16) of the scene, touch radius 18.
class VirtualButtonTest : public InputFixture {
  protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        button = VirtualButton::create({{200, 16}, {30, 30}});
        button->setRadius(18);
        scene().addChild(button.get());
    }

    void press(int finger = 1) { down(finger, 205, 20); }
    void lift(int finger = 1) { up(finger, 205, 20); }

    RefPtr<VirtualButton> button;
};

TEST_F(VirtualButtonTest, HoldableIsActiveExactlyWhileHeld)
{
    button->setIsHoldable(true);
    EXPECT_FALSE(button->getActive());
    press();
    step(); // held across a step: no quick tap
    EXPECT_TRUE(button->getActive());
    EXPECT_TRUE(button->getActive()) << "reading does not clear it";
    press(2);
    step();
    lift(1);
    EXPECT_TRUE(button->getActive()) << "the second finger still holds it";
    lift(2);
    EXPECT_FALSE(button->getActive());

    button->setHeld(true);
    EXPECT_TRUE(button->getActive()) << "a key holds it like a finger";
    button->setHeld(false);
    EXPECT_FALSE(button->getActive());
}

// A finger that goes down and up before a step (a quick tap or click)
// holds the button through that one step.
TEST_F(VirtualButtonTest, HoldableHoldsAQuickTapForOneStep)
{
    button->setIsHoldable(true);
    press();
    lift();
    EXPECT_TRUE(button->getActive());
    EXPECT_TRUE(button->getValue());
    step();
    EXPECT_FALSE(button->getActive()) << "the step has seen it";
    EXPECT_FALSE(button->getValue());

    // Held across a step, the lift lets go at once.
    press();
    step();
    lift();
    EXPECT_FALSE(button->getActive());

    // A finger slid off before lifting was no tap.
    press();
    move(1, 230, 20);
    up(1, 230, 20);
    EXPECT_FALSE(button->getActive());
}

TEST_F(VirtualButtonTest, SlidingOffReleasesAndSlidingBackHoldsAgain)
{
    button->setIsHoldable(true);
    press();
    step();
    move(1, 230, 20); // 30 points from the centre
    EXPECT_FALSE(button->getActive());
    move(1, 210, 10);
    EXPECT_TRUE(button->getActive());
    up(1, 230, 20);
    EXPECT_FALSE(button->getActive());
}

TEST_F(VirtualButtonTest, PlainButtonIsActiveForOneReadAfterEachPress)
{
    press();
    EXPECT_TRUE(button->getActive());
    EXPECT_FALSE(button->getActive()) << "the read used it up, though the finger stays";
    // Goes 40 points off and comes back. A holdable button would become active again, but a plain
    // one counts presses and not holds.
    move(1, 240, 20);
    move(1, 205, 20);
    EXPECT_FALSE(button->getActive()) << "sliding back on is no press";
    lift();
    EXPECT_FALSE(button->getActive());

    press();
    lift();
    // The press is remembered until it is read, even though the finger has already gone.
    EXPECT_TRUE(button->getActive()) << "a quick tap is not lost before the read";
    // The read above used up the tap, so the next true can come only from this hold, which counts
    // as a press of its own.
    button->setHeld(true);
    EXPECT_TRUE(button->getActive());
}

TEST_F(VirtualButtonTest, ToggleableFlipsOnEveryPress)
{
    // Both settings of holdable must behave alike, as toggling decides the result in either case.
    for (const bool holdable : {false, true}) {
        button->setIsHoldable(holdable);
        button->setIsToggleable(true);
        const std::vector<bool> expected = {true, false, true};
        for (const bool value : expected) {
            press();
            EXPECT_EQ(button->getActive(), value) << "holdable " << holdable;
            lift();
            EXPECT_EQ(button->getActive(), value) << "holdable " << holdable << ": kept after release";
            EXPECT_EQ(button->getValue(), value);
        }
        // Three presses go on, off, on and leave the button on. This fourth one turns it off, so
        // the next round also starts from off.
        press(); // back to off for the next round
        lift();
    }
}

TEST_F(VirtualButtonTest, TakesOnlyFingersWithinItsRadiusWhileVisible)
{
    button->setIsHoldable(true);
    struct Case {
        const char* what;
        Vec2 at;
        bool taken;
    };
    const Case cases[] = {
        {"on the rim", {218, 16}, true},
        {"just beyond", {212.8f, 29}, false}, // 18.2 points away
        {"inside the picture's corner but beyond the radius", {214, 30}, false},
    };
    for (const Case& c : cases) {
        down(1, c.at.x, c.at.y);
        EXPECT_EQ(button->getActive(), c.taken) << c.what;
        up(1, c.at.x, c.at.y);
        step();
    }
    button->setVisible(false);
    press();
    EXPECT_FALSE(button->getActive()) << "a hidden button takes nothing";
}

TEST_F(VirtualButtonTest, LeavingTheScreenLetsGoOfFingersAndKeys)
{
    button->setIsHoldable(true);
    press();
    button->setHeld(true);
    button->removeFromParent();
    EXPECT_FALSE(button->getActive());
    lift();
    scene().addChild(button.get());
    press(2);
    EXPECT_TRUE(button->getActive()) << "registered again";
}

// Fire and thrust side by side as the level places them: radius 18, centres
// 36 points apart, so their circles touch at x = 218.
class SlidingButtonsTest : public InputFixture {
  protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        for (RefPtr<VirtualButton>* made : {&fire, &thrust}) {
            *made = VirtualButton::create({{made == &fire ? 200.0f : 236.0f, 16}, {30, 30}});
            (*made)->setRadius(18);
            (*made)->setIsHoldable(true);
            scene().addChild(made->get());
        }
    }

    // What fire and thrust show while the finger stays at each point.
    std::vector<std::pair<bool, bool>> slide(int finger, std::initializer_list<float> xs)
    {
        std::vector<std::pair<bool, bool>> held;
        bool first = true;
        for (const float x : xs) {
            if (first)
                down(finger, x, 16);
            else
                move(finger, x, 16);
            first = false;
            step();
            held.emplace_back(fire->getActive(), thrust->getActive());
        }
        up(finger, 236, 16);
        step();
        held.emplace_back(fire->getActive(), thrust->getActive());
        return held;
    }

    RefPtr<VirtualButton> fire, thrust;
};

TEST_F(SlidingButtonsTest, AFingerSlidesBetweenButtonsOfOneGroupOnly)
{
    using Held = std::vector<std::pair<bool, bool>>;
    // Down on fire, onto thrust, back onto fire, onto thrust again, lifted.
    const Held slid{{true, false}, {false, true}, {true, false}, {false, true}, {false, false}};
    const Held stayed{{true, false}, {false, false}, {true, false}, {false, false}, {false, false}};
    struct Case {
        const char* what;
        int fireGroup, thrustGroup;
        int finger;
        Held expected;
    };
    const Case cases[] = {
        {"one group, a touch finger", 1, 1, 1, slid},
        {"one group, the mouse drags and does not slide", 1, 1, eng::kMouseFinger, stayed},
        {"no group", 0, 0, 1, stayed},
        {"different groups", 1, 2, 1, stayed},
        {"only the finger's own button in a group", 1, 0, 1, stayed},
    };
    for (const Case& c : cases) {
        fire->setSlideGroup(c.fireGroup);
        thrust->setSlideGroup(c.thrustGroup);
        EXPECT_EQ(slide(c.finger, {200, 236, 200, 240}), c.expected) << c.what;
    }
}

TEST_F(SlidingButtonsTest, ASlideOntoAButtonPressesItAndKeepsOtherFingersApart)
{
    fire->setSlideGroup(1);
    thrust->setSlideGroup(1);
    thrust->setIsHoldable(false);
    down(1, 200, 16);
    move(1, 240, 16);
    EXPECT_TRUE(thrust->getActive()) << "sliding on is a press, as going down there";
    EXPECT_FALSE(thrust->getActive()) << "read once";

    // A second finger holds fire while the first stays on thrust, and the
    // first one's lift does not let go of fire.
    down(2, 196, 16);
    step();
    up(1, 240, 16);
    EXPECT_TRUE(fire->getActive());
    // The second finger slides off fire onto nothing and thrust is not held.
    move(2, 300, 16);
    EXPECT_FALSE(fire->getActive());
    up(2, 300, 16);

    thrust->setVisible(false);
    down(3, 200, 16);
    move(3, 236, 16);
    EXPECT_FALSE(fire->getActive());
    thrust->setVisible(true);
    EXPECT_FALSE(thrust->isHeld()) << "hidden, it took no finger";
    up(3, 236, 16);
}

} // namespace
