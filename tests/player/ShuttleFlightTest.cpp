// Thrust, inertia, turning and the edges of the field, frame by frame.
#include "PlayerFixture.h"

namespace {

class ShuttleFlight : public PlayerFixture {
  protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        startLevel();
        launchShip();
    }

    // Frames of thrust until full speed, from rest.
    int framesToFullSpeed()
    {
        holdThrust(true);
        int frames = 0;
        while (ship().getSpeed() < 2.0f && frames < 1000) {
            runSteps(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(ShuttleFlight, FullSpeedAfter139FramesOfThrustAndRestAfter149FramesOfCoasting)
{
    ASSERT_EQ(ship().getSpeed(), 0.0f);
    EXPECT_EQ(framesToFullSpeed(), 139);
    EXPECT_EQ(ship().getSpeed(), 2.0f);
    runSteps(10);
    EXPECT_EQ(ship().getSpeed(), 2.0f) << "capped at 2 points per frame";

    holdThrust(false);
    runSteps(148);
    EXPECT_GT(ship().getSpeed(), 0.0f);
    runSteps(1);
    EXPECT_EQ(ship().getSpeed(), 0.0f);
}

TEST_F(ShuttleFlight, FirstFrameOfThrustJumpsToOnePointPerFrame)
{
    holdThrust(true);
    runSteps(1);
    EXPECT_FLOAT_EQ(ship().getSpeed(), 1.005f);
}

TEST_F(ShuttleFlight, FlameFrameFollowsSpeed)
{
    framesToFullSpeed();
    EXPECT_EQ(ship().getThrustFrame(), 100);
    EXPECT_TRUE(shows(ship(), "Ship-1100.png"));
    holdThrust(false);
    runSteps(149);
    EXPECT_EQ(ship().getThrustFrame(), 0);
    EXPECT_TRUE(shows(ship(), "Ship-1000.png"));
}

struct TurnCase {
    int direction; // held for `frames`, -1 left, +1 right
    int frames;
    int releasedAfter; // frames with no turn input afterwards
    float rotation;
};

class ShuttleTurning : public ShuttleFlight, public ::testing::WithParamInterface<TurnCase> {};

// The ship appears with its nose at 90 degrees (pointing right).
INSTANTIATE_TEST_SUITE_P(Rotations, ShuttleTurning,
                         ::testing::Values(TurnCase{-1, 2, 0, 84}, TurnCase{-1, 2, 1, 80}, TurnCase{-1, 1, 1, 90},
                                           TurnCase{-1, 5, 1, 80}, // 75 snaps up: halves round away from zero
                                           TurnCase{+1, 4, 1, 100}, TurnCase{-1, 30, 0, 0},
                                           TurnCase{-1, 31, 0, 360},                         // below 0 wraps to 360
                                           TurnCase{+1, 90, 0, 360}, TurnCase{+1, 91, 0, 0}, // above 360 wraps to 0
                                           TurnCase{+1, 91, 1, 0}));

TEST_P(ShuttleTurning, NoseTurnsThreeDegreesPerFrameSnapsToTensAndWraps)
{
    const TurnCase& c = GetParam();
    holdTurn(c.direction);
    runSteps(c.frames);
    holdTurn(0);
    runSteps(c.releasedAfter);
    EXPECT_EQ(ship().getShipRotation(), c.rotation);
    EXPECT_EQ(ship().getRotation(), c.rotation);
    EXPECT_EQ(ship().getAngle(), c.rotation);
}

TEST_F(ShuttleFlight, HeadingTakesTheNoseOfThePreviousFrame)
{
    const eng::Vec2 start = ship().getPosition();
    holdThrust(true);
    holdTurn(-1);
    runSteps(1);
    // The nose already reads 87, but the ship moved along 90 (to the right).
    EXPECT_EQ(ship().getShipRotation(), 87.0f);
    EXPECT_FLOAT_EQ(ship().getPosition().y, start.y);
    EXPECT_GT(ship().getPosition().x, start.x);
    runSteps(1);
    EXPECT_GT(ship().getPosition().y, start.y) << "now heading 87: a little upwards";
}

TEST_F(ShuttleFlight, CoastingShipDriftsAlongItsOldHeadingWhileTheNoseTurns)
{
    framesToFullSpeed();
    holdThrust(false);
    // Back to the middle, so the drift has room.
    ship().setPosition(field().width / 4, field().height / 2);
    runSteps(1);
    const eng::Vec2 before = ship().getPosition();
    holdTurn(-1);
    runSteps(20);
    EXPECT_EQ(ship().getShipRotation(), 30.0f);
    EXPECT_FLOAT_EQ(ship().getPosition().y, before.y);
    EXPECT_GT(ship().getPosition().x, before.x + 20);
}

TEST_F(ShuttleFlight, ThrustMovesTheShipAlongItsNose)
{
    holdTurn(-1);
    runSteps(30); // nose up
    holdTurn(0);
    const eng::Vec2 start = ship().getPosition();
    holdThrust(true);
    runSteps(2);
    EXPECT_NEAR(ship().getPosition().x, start.x, 1e-4);
    EXPECT_GT(ship().getPosition().y, start.y);
}

struct EdgeCase {
    int turnFrames;     // left turn from 90 before thrusting
    eng::Vec2 expected; // in field fractions: -1 means "not checked"
};

class ShuttleEdges : public ShuttleFlight, public ::testing::WithParamInterface<EdgeCase> {};

INSTANTIATE_TEST_SUITE_P(Edges, ShuttleEdges,
                         ::testing::Values(EdgeCase{0, {1, -1}},  // right edge
                                           EdgeCase{30, {-1, 1}}, // top edge (nose up)
                                           EdgeCase{60, {0, -1}}, // left edge (nose at 270)
                                           EdgeCase{-30, {-1, 0}} // bottom edge (nose at 180)
                                           ));

TEST_P(ShuttleEdges, CentreReachesTheExactEdgeAndNoFurther)
{
    const EdgeCase& c = GetParam();
    holdTurn(c.turnFrames >= 0 ? -1 : +1);
    runSteps(c.turnFrames >= 0 ? c.turnFrames : -c.turnFrames);
    holdTurn(0);
    holdThrust(true);
    runSteps(400);
    const eng::Vec2 p = ship().getPosition();
    if (c.expected.x >= 0) {
        EXPECT_EQ(p.x, c.expected.x * field().width);
    }
    if (c.expected.y >= 0) {
        EXPECT_EQ(p.y, c.expected.y * field().height);
    }
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.x, field().width);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, field().height);
}

} // namespace
