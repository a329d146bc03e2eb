/*
 * Sends fingers to a virtual joystick and checks the velocity it reports, mostly as the two-way
 * d-pad that the fixture sets up. Each offset from the d-pad's centre is turned into a world point
 * and goes through the touch dispatcher, so the joystick has to undo the layer's shift and scale
 * by itself. Tests that need another mode change the settings first and then put a finger down.
 * Besides directions they cover who gets a finger, dead radius, auto-centring, held directions and
 * removal from the scene.
 */
#include "InputFixture.h"

#include "core/Layer.h"
#include "input/VirtualJoystick.h"

#include <cmath>

namespace {

using eng::RefPtr;
using eng::Vec2;
using eng::VirtualJoystick;

// The controller's d-pad: an 86 x 30 joystick at (41, 16) of a layer that is
// moved and magnified by 2, as the game scales its scenes. Fingers are given
// as offsets from the d-pad's centre in the layer's points.
class VirtualJoystickTest : public InputFixture {
  protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        layer = eng::Layer::create();
        layer->setPosition(100, 50);
        layer->setScale(2);
        scene().addChild(layer.get());
        dpad = VirtualJoystick::create({{41, 16}, {86, 30}});
        dpad->setIsDPad(true);
        dpad->setNumberOfDirections(2);
        // Must come after setIsDPad(true), which sets a dead radius of 10 points; the other way
        // round, touches near the centre would give no direction.
        dpad->setDeadRadius(0);
        layer->addChild(dpad.get());
    }

    // An offset of (0, 0) is (41, 16) in the layer and (100 + 2 * 41, 50 + 2 * 16) = (182, 82) in
    // the world.
    Vec2 world(Vec2 offset) const { return layer->convertToWorldSpace(dpad->getPosition() + offset); }
    void fingerDown(int id, Vec2 offset) { touches().touchBegan(id, world(offset)); }
    void fingerMove(int id, Vec2 offset) { touches().touchMoved(id, world(offset)); }
    void fingerUp(int id, Vec2 offset) { touches().touchEnded(id, world(offset)); }

    RefPtr<eng::Layer> layer;
    RefPtr<VirtualJoystick> dpad;
};

TEST_F(VirtualJoystickTest, TwoDirectionDPadIsExactlyLeftOrRight)
{
    struct Case {
        const char* what;
        Vec2 offset;
        Vec2 velocity;
    };
    // Only the sign of x decides, however small x is; with x = 0 there is no direction, even for a
    // finger well above the centre. The far left offset (-42, 9) is about 42.95 points out, just
    // within the radius of 43.
    const Case cases[] = {
        {"just left of centre", {-0.25f, 0}, {-1, 0}},
        {"just right of centre", {0.25f, 0}, {1, 0}},
        {"far left, a little high", {-42, 9}, {-1, 0}},
        {"right and low", {30, -14}, {1, 0}},
        {"upper right diagonal", {10, 10}, {1, 0}},
        {"straight above the centre", {0, 10}, {0, 0}},
        {"on the centre", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        fingerDown(1, c.offset);
        EXPECT_EQ(dpad->getVelocity(), c.velocity) << c.what;
        fingerUp(1, c.offset);
        EXPECT_EQ(dpad->getVelocity(), (Vec2{0, 0})) << c.what << ": auto-centred on release";
    }
}

TEST_F(VirtualJoystickTest, FingersBeyondTheRadiusFallThroughToTheLayerBelow)
{
    // Claims whatever reaches it, so its count tells how many fingers the d-pad let through.
    struct Below : eng::Layer {
        bool onTouchBegan(eng::Touch&) override
        {
            ++fingers;
            return true;
        }
        int fingers = 0;
    };
    RefPtr<Below> below = eng::createWithInit<Below>();
    below->setTouchEnabled(true);
    scene().addChild(below.get(), -1);

    fingerDown(1, {-44, 0}); // radius 43 points: half the width
    EXPECT_EQ(below->fingers, 1);
    EXPECT_EQ(dpad->getVelocity(), (Vec2{0, 0}));

    // Exactly on the rim still counts as inside.
    fingerDown(2, {-43, 0});
    EXPECT_EQ(below->fingers, 1) << "taken and swallowed by the d-pad";
    EXPECT_EQ(dpad->getVelocity(), (Vec2{-1, 0}));

    // Finger 2 still holds the d-pad, so this one is passed on although it lies well inside the
    // radius, and it does not turn the direction to the right.
    fingerDown(3, {20, 0});
    EXPECT_EQ(below->fingers, 2) << "a second finger is not the d-pad's";
    EXPECT_EQ(dpad->getVelocity(), (Vec2{-1, 0}));
}

TEST_F(VirtualJoystickTest, FollowsItsFingerAcrossTheCentreAndBeyondTheRim)
{
    fingerDown(1, {-10, 0});
    fingerMove(1, {12, 3});
    EXPECT_EQ(dpad->getVelocity(), (Vec2{1, 0}));
    fingerMove(1, {-200, 0});
    EXPECT_EQ(dpad->getVelocity(), (Vec2{-1, 0})) << "dragged off the rim, still held";
    // The stick stops at the rim: the finger is 200 points out, the stick 43.
    EXPECT_FLOAT_EQ(dpad->getStickPosition().length(), 43.0f);
    fingerUp(1, {-200, 0});
    EXPECT_EQ(dpad->getVelocity(), (Vec2{0, 0}));
}

TEST_F(VirtualJoystickTest, DeadRadiusFollowsTheOrderOfSetting)
{
    struct Case {
        const char* what;
        bool deadRadiusZeroLast;
        Vec2 inner, outer;
    };
    // Switching d-pad mode on brings its own dead radius of 10 points.
    const Case cases[] = {
        {"d-pad on, then radius 0", true, {-1, 0}, {-1, 0}},
        {"radius 0, then d-pad on", false, {0, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        if (c.deadRadiusZeroLast) {
            dpad->setIsDPad(true);
            dpad->setDeadRadius(0);
        } else {
            dpad->setDeadRadius(0);
            dpad->setIsDPad(true);
        }
        // The two points lie on either side of the 10 point dead radius: 9 is inside it and gives
        // nothing in the second case, 11 is outside and gives left in both.
        fingerDown(1, {-9, 0});
        EXPECT_EQ(dpad->getVelocity(), c.inner) << c.what;
        fingerMove(1, {-11, 0});
        EXPECT_EQ(dpad->getVelocity(), c.outer) << c.what;
        fingerUp(1, {-11, 0});
    }
}

TEST_F(VirtualJoystickTest, WithoutAutoCentringTheLastDirectionStays)
{
    dpad->setAutoCenter(false);
    fingerDown(1, {-20, 0});
    fingerUp(1, {-20, 0});
    EXPECT_EQ(dpad->getVelocity(), (Vec2{-1, 0}));
}

TEST_F(VirtualJoystickTest, MoreDirectionsSnapToTheNearestUnitVector)
{
    // Each component of a diagonal unit vector, as d * d + d * d = 1.
    const float d = std::sqrt(0.5f);
    struct Case {
        int directions;
        Vec2 offset;
        Vec2 velocity;
    };
    // The offsets lie off the exact axes to show the rounding. With four directions (20, -19) is
    // about 43.5 degrees below the x axis, just short of the 45 degree border, so it snaps to
    // right. With eight, (15, 14) is about 43 degrees up and snaps to the diagonal.
    const Case cases[] = {
        {4, {2, 20}, {0, 1}},  {4, {-3, -20}, {0, -1}},   {4, {-20, 3}, {-1, 0}},  {4, {20, -19}, {1, 0}},
        {8, {15, 14}, {d, d}}, {8, {-15, -14}, {-d, -d}}, {8, {0.5f, 20}, {0, 1}},
    };
    for (const Case& c : cases) {
        dpad->setNumberOfDirections(c.directions);
        fingerDown(1, c.offset);
        const Vec2 v = dpad->getVelocity();
        EXPECT_FLOAT_EQ(v.x, c.velocity.x) << c.directions << " directions, x of " << c.offset.x << "," << c.offset.y;
        EXPECT_FLOAT_EQ(v.y, c.velocity.y) << c.directions << " directions, y of " << c.offset.x << "," << c.offset.y;
        fingerUp(1, c.offset);
    }
}

TEST_F(VirtualJoystickTest, AnalogueVelocityIsTheOffsetOverTheRadius)
{
    dpad->setIsDPad(false);
    dpad->setDeadRadius(0);
    // Half of the 43 point radius, so the velocity is -21.5 / 43 = -0.5.
    fingerDown(1, {-21.5f, 0});
    EXPECT_FLOAT_EQ(dpad->getVelocity().x, -0.5f);
    fingerMove(1, {0, 400});
    EXPECT_FLOAT_EQ(dpad->getVelocity().y, 1.0f) << "at most full deflection";
    EXPECT_FLOAT_EQ(dpad->getVelocity().x, 0.0f);
}

TEST_F(VirtualJoystickTest, HeldDirectionOverridesTheFinger)
{
    fingerDown(1, {-20, 0});
    // Any size of direction gives a full unit: 5 reports 1. Zero hands control back to the finger,
    // which is still down on the left.
    dpad->setHeldDirection(5);
    EXPECT_EQ(dpad->getVelocity(), (Vec2{1, 0}));
    dpad->setHeldDirection(0);
    EXPECT_EQ(dpad->getVelocity(), (Vec2{-1, 0}));
}

TEST_F(VirtualJoystickTest, LeavingTheScreenLetsGo)
{
    fingerDown(1, {-20, 0});
    // With auto-centring off a lift would keep the last direction, so the zero below can only come
    // from leaving the scene.
    dpad->setAutoCenter(false);
    dpad->removeFromParent();
    EXPECT_EQ(dpad->getVelocity(), (Vec2{0, 0}));
    touches().touchMoved(1, {0, 0});
    // The world point of the d-pad's centre, where a finger would be taken if the d-pad were still
    // registered.
    touches().touchBegan(2, {182, 82});
    EXPECT_EQ(dpad->getVelocity(), (Vec2{0, 0})) << "no longer a touch delegate";
}

} // namespace
