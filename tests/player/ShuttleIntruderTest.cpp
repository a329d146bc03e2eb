// The intruder beamed aboard by a BubbleBug: the timetable, repeats and its
// end when the ship is lost.
#include "PlayerFixture.h"

#include "data/UserStore.h"
#include "enemies/BubbleBug.h"

namespace {

// Has a carrier touch the idle ship and follows the intrusion by the clock: the freeze, the panic
// with forced thrust and turns, and the return to normal. board() sets the zero point, and runTo()
// steps only the frames still missing to a given time, so targets must not run backwards. Code
// that steps frames in any other way has to add them to elapsed_, as kill() and turnOfOneFrame()
// do, or later times drift.
class ShuttleIntruder : public PlayerFixture {
  protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // Gives the panic music a known track to replace, so the tests can see the same one come
        // back afterwards.
        GameManager::sharedGameManager()->playBackgroundTrack("bgm_level.mp4");
        startLevel();
        launchShipIdle();
    }

    GameManager& game() { return *GameManager::sharedGameManager(); }

    // A carrier touching the ship; it leaves the field once it has beamed
    // its passenger aboard. The boarding frame is second 0.
    void board()
    {
        // A hazard without damage but with a released bug's tag is enough to board. The step is
        // not added to elapsed_: it is frame 0, and a test that boards again later has to count it
        // itself.
        Hazard& carrier = drop(Hazard::create(0), ship().getPosition(), BubbleBug::kReleasedTag);
        runSteps(1);
        ASSERT_EQ(carrier.getCharacterState(), kStateTransporting);
        carrier.removeFromParent();
    }

    // Runs to `seconds` after the boarding frame.
    void runTo(double seconds)
    {
        // Rounded, because a product such as 17.6 * 60 may come out just under 1056, and cutting
        // it off would lose a frame.
        const int target = int(std::lround(seconds * 60.0));
        runSteps(target - elapsed_);
        elapsed_ = target;
    }

    void kill()
    {
        // Zero shields make one point of damage fatal. The hazard is taken away afterwards so that
        // it cannot hit the next ship.
        game().setShuttleShields(0);
        Hazard& hazard = drop(Hazard::create(1), ship().getPosition(), 11000);
        runSteps(1);
        ++elapsed_;
        hazard.removeFromParent();
        ASSERT_EQ(ship().getCharacterState(), kStateDead);
    }

    // Degrees the nose turns in the next frame, across the wrap at 0 / 360.
    float turnOfOneFrame()
    {
        const float before = ship().getShipRotation();
        runSteps(1);
        ++elapsed_;
        float turn = ship().getShipRotation() - before;
        // Picks the short way round: a raw difference of 357 across the wrap means 3 degrees to
        // the left, so it becomes -3.
        if (turn > 180) turn -= 360;
        if (turn < -180) turn += 360;
        return turn;
    }

    int elapsed_ = 0; // frames since the boarding frame
};

TEST_F(ShuttleIntruder, BoardingFreezesTheShipThenTheIntruderTakesOver)
{
    board();
    EXPECT_EQ(ship().getCharacterState(), kStateIntruded);
    const eng::Vec2 frozenAt = ship().getPosition();
    holdThrust(true);
    runTo(1.4);
    EXPECT_EQ(ship().getPosition(), frozenAt);
    EXPECT_FALSE(game().getPanicMode());
    // Released before the takeover, so the speed seen at 2.0 s can only come from forced thrust.
    holdThrust(false);
    runTo(1.55);
    EXPECT_TRUE(game().getPanicMode());
    EXPECT_TRUE(game().getIntruderAlert());
    EXPECT_TRUE(ship().getIsIntruded());
    EXPECT_EQ(ship().getCharacterState(), kStateIdle);
    EXPECT_EQ(audio().currentMusic(), "bgm_panic.mp4");
    runTo(2.0);
    EXPECT_GT(ship().getSpeed(), 1.0f) << "thrust is forced";
    char frame[32];
    std::snprintf(frame, sizeof frame, "Ship-%i-b.png", 1000 + ship().getThrustFrame());
    EXPECT_TRUE(shows(ship(), frame)) << "the intruder's frames";
}

struct TimetablePoint {
    double seconds; // after the boarding
    bool left, right, alert, intruded, panic;
};

TEST_F(ShuttleIntruder, ForcedTurnsAlertAndEndFollowTheClock)
{
    // Samples lie between the switches, not on them: the first forced left turn starts after 15.9
    // s and before 16.1 s. The alert ends first, then the intrusion, by 28.6 s, and the panic
    // last, by 32.6 s.
    const TimetablePoint points[] = {
        {15.9, false, false, true, true, true},    {16.1, true, false, true, true, true},
        {17.6, false, true, true, true, true},     {19.1, true, false, true, true, true},
        {21.1, false, false, true, true, true},    {22.1, false, true, true, true, true},
        {23.8, true, false, true, true, true},     {25.5, false, true, true, true, true},
        {27.2, false, false, true, true, true},    {28.1, false, false, false, true, true},
        {28.6, false, false, false, false, true},  {32.4, false, false, false, false, true},
        {32.6, false, false, false, false, false},
    };
    board();
    for (const TimetablePoint& p : points) {
        runTo(p.seconds);
        SCOPED_TRACE(p.seconds);
        EXPECT_EQ(ship().getIntruderTurnLeft(), p.left);
        EXPECT_EQ(ship().getIntruderTurnRight(), p.right);
        EXPECT_EQ(game().getIntruderAlert(), p.alert);
        EXPECT_EQ(ship().getIsIntruded(), p.intruded);
        EXPECT_EQ(game().getPanicMode(), p.panic);
    }
    EXPECT_EQ(audio().currentMusic(), "bgm_level.mp4") << "the music of before comes back";
    EXPECT_TRUE(ship().isScheduled(&Shuttle::levelProgressCheck));
}

TEST_F(ShuttleIntruder, PlayerCanOverrideAForcedRightTurnButNotAForcedLeftTurn)
{
    board();
    runTo(17.6); // forced right
    holdTurn(-1);
    // Left wins whenever both directions are asked for, whether by the player or the intruder, so
    // both checks expect a negative turn.
    EXPECT_LT(turnOfOneFrame(), 0.0f) << "the player's left wins";
    runTo(19.1); // forced left
    holdTurn(+1);
    EXPECT_LT(turnOfOneFrame(), 0.0f) << "the forced left wins";
}

TEST_F(ShuttleIntruder, SecondBoardingDuringPanicDoesNotRestartTheSequence)
{
    board();
    runTo(10.0);
    ASSERT_TRUE(game().getPanicMode());
    board();
    // Counts the frame board() stepped. A restarted sequence would keep the panic going until
    // about 42.5 s, so 32.6 s tells the two apart.
    ++elapsed_;
    runTo(32.6);
    EXPECT_FALSE(game().getPanicMode()) << "still over 32.5 s after the first boarding";
    EXPECT_FALSE(ship().getIsIntruded());
}

TEST_F(ShuttleIntruder, DyingDuringTheIntrusionEndsItAndNoLaterStepTouchesTheNextShip)
{
    game().setCurrentLives(3);
    board();
    runTo(10.0);
    ASSERT_TRUE(game().getPanicMode());
    kill();
    EXPECT_FALSE(game().getPanicMode());
    EXPECT_FALSE(game().getIntruderAlert());
    EXPECT_FALSE(ship().getIsIntruded());
    EXPECT_EQ(audio().currentMusic(), "bgm_level.mp4");
    // Runs past 32.5 s, where the sequence would have ended, so a step left scheduled by the lost
    // ship would show on its successor.
    for (double t = 11.0; t <= 34.0; t += 0.5) {
        runTo(t);
        SCOPED_TRACE(t);
        ASSERT_FALSE(ship().getIntruderTurnLeft());
        ASSERT_FALSE(ship().getIntruderTurnRight());
        ASSERT_FALSE(ship().getIsIntruded());
        ASSERT_FALSE(game().getPanicMode());
        ASSERT_FALSE(game().getIntruderAlert());
    }
}

TEST_F(ShuttleIntruder, RunningOutOfFuelDuringTheIntrusionEndsItToo)
{
    game().setCurrentLives(3);
    board();
    runTo(5.0);
    game().setShuttleFuel(0);
    // The tank drains on a 2.0 s tick, so 2.1 s with no fuel is sure to include the one that ends
    // the flight.
    runTo(7.1);
    ASSERT_EQ(ship().getCharacterState(), kStateOutOfFuel);
    EXPECT_FALSE(game().getPanicMode());
    EXPECT_FALSE(ship().getIsIntruded());
}

TEST_F(ShuttleIntruder, ShipLostBeforeTheIntruderTakesOverCarriesNoIntruder)
{
    game().setCurrentLives(3);
    board();
    // After the boarding but before the takeover at about 1.5 s; the frozen ship can still be hit.
    runTo(1.0);
    kill();
    for (double t = 1.5; t <= 34.0; t += 0.5) {
        runTo(t);
        SCOPED_TRACE(t);
        ASSERT_FALSE(game().getPanicMode());
        ASSERT_FALSE(ship().getIsIntruded());
        ASSERT_FALSE(ship().getIntruderTurnLeft());
    }
}

TEST_F(ShuttleIntruder, CarrierAlreadyTransportingDoesNothing)
{
    Hazard& carrier = drop(Hazard::create(0), ship().getPosition(), BubbleBug::kReleasedTag);
    // Marks the carrier as already used before the ship meets it, so this contact must not start a
    // boarding.
    carrier.setCharacterState(kStateTransporting);
    runSteps(1);
    EXPECT_EQ(ship().getCharacterState(), kStateIdle);
}

TEST_F(ShuttleIntruder, RealBubbleBugBoardsAndIsGoneSoonAfter)
{
    eng::RefPtr<BubbleBug> bug = BubbleBug::create();
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("Test-Hazard.png")) {
        bug->setDisplayFrame(frame);
    }
    drop(bug, ship().getPosition(), BubbleBug::kReleasedTag);
    runSteps(1);
    EXPECT_EQ(ship().getCharacterState(), kStateIntruded);
    EXPECT_EQ(bug->getCharacterState(), kStateTransporting);
    runSeconds(1.5);
    EXPECT_EQ(bug->getParent(), nullptr);
    EXPECT_TRUE(game().getPanicMode());
}

} // namespace
