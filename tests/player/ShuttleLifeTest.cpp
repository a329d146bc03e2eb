// Shields against damage, death and respawn, lives, and the fuel tank.
#include "PlayerFixture.h"

namespace {

// Checks how the ship loses shields, fuel and lives and how it comes back. Each test launches the
// ship, sets the counters in the shared GameManager, brings on a hit or waits for the fuel to
// drain, and then reads state, counters and sounds. Both ways of losing a ship cost a life and,
// while lives are left, lead to a respawn with a full tank: one second after a fatal hit, three
// after running dry.
class ShuttleLife : public PlayerFixture {
  protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        startLevel();
    }

    GameManager& game() { return *GameManager::sharedGameManager(); }

    // A hostile object on top of the ship.
    Hazard& hitBy(int damage) { return drop(Hazard::create(damage), ship().getPosition(), 11000 + nextHazard_++); }

    // Runs until the fuel counter or the ship's state changes (one tick of
    // the 2.0 s drain), at most 2.0 s.
    void nextFuelTick()
    {
        // The state is watched as well, because the tick that ends the flight may leave the
        // counter at 0. The wait is 120 frames for 2.0 s plus one spare.
        const int fuel = game().getShuttleFuel();
        const CharacterStates state = ship().getCharacterState();
        for (int i = 0; i < 121; ++i) {
            runSteps(1);
            if (game().getShuttleFuel() != fuel || ship().getCharacterState() != state) return;
        }
        FAIL() << "no fuel tick within 2.0 s";
    }

  private:
    // Gives each hazard of a test its own tag: 11000, 11001 and so on.
    int nextHazard_ = 0;
};

struct DamageCase {
    int shields;
    int damage;
    bool survives;
    int shieldsAfter;
};

class ShuttleDamage : public ShuttleLife, public ::testing::WithParamInterface<DamageCase> {};

// A hit kills only when the result is below 0: 30 - 30 = 0 survives, 29 - 30 = -1 dies and is
// shown as 0. Even 0 damage counts as a hit, with its sound and the blink.
INSTANTIATE_TEST_SUITE_P(Shields, ShuttleDamage,
                         ::testing::Values(DamageCase{100, 30, true, 70}, DamageCase{30, 30, true, 0},
                                           DamageCase{29, 30, false, 0}, DamageCase{0, 1, false, 0},
                                           DamageCase{0, 0, true, 0}));

TEST_P(ShuttleDamage, ShieldsTakeTheHitAndNeverReadNegative)
{
    const DamageCase& c = GetParam();
    launchShipIdle();
    game().setShuttleShields(c.shields);
    hitBy(c.damage);
    runSteps(1);
    EXPECT_EQ(game().getShuttleShields(), c.shieldsAfter);
    EXPECT_EQ(ship().getCharacterState(), c.survives ? kStateInvincible : kStateDead);
    EXPECT_EQ(plays("SFX_SHUTTLE_DAMAGE"), 1);
    EXPECT_EQ(plays("SFX_EXPLOSION_1"), c.survives ? 0 : 1);
}

TEST_F(ShuttleLife, AHitLeavesTheShipInvincibleForTheBlinkThenTheNextHitCounts)
{
    launchShipIdle();
    game().setShuttleShields(30);
    hitBy(30);
    runSteps(1);
    ASSERT_EQ(game().getShuttleShields(), 0);
    // The hazard stays on the ship: ignored while the ship blinks.
    runSteps(80);
    EXPECT_EQ(ship().getCharacterState(), kStateInvincible);
    EXPECT_EQ(game().getShuttleShields(), 0);
    // The blink ends within these 30 frames, and the hazard still lying there then hits without a
    // new one being dropped.
    for (int i = 0; i < 30 && ship().getCharacterState() != kStateDead; ++i)
        runSteps(1);
    EXPECT_EQ(ship().getCharacterState(), kStateDead) << "at 0 shields any hit kills";
    EXPECT_EQ(game().getShuttleShields(), 0);
}

TEST_F(ShuttleLife, DeathCostsALifeAndTheShipRespawnsOneSecondLaterAtTheLeftEdge)
{
    launchShipIdle();
    game().setCurrentLives(3);
    game().setAutofire(true);
    // Fuel and shields both start below full, so the refill at the respawn shows; 10 shields also
    // make the 50 damage fatal.
    game().setShuttleFuel(40);
    game().setShuttleShields(10);
    Hazard& hazard = hitBy(50);
    runSteps(1);
    ASSERT_EQ(ship().getCharacterState(), kStateDead);
    hazard.removeFromParent();
    EXPECT_EQ(game().getCurrentLives(), 2);
    EXPECT_FALSE(game().getAutofire()) << "a lost ship returns the gun to single shots";
    EXPECT_TRUE(store().getBool("CurrentAreaDeath"));

    // The checks at 0.95 s and 1.05 s bracket the one-second wait.
    runSeconds(0.95);
    EXPECT_EQ(ship().getCharacterState(), kStateDead);
    runSeconds(0.1);
    EXPECT_EQ(ship().getCharacterState(), kStateSpawning);
    EXPECT_TRUE(ship().isVisible());
    EXPECT_EQ(game().getShuttleFuel(), 100);
    EXPECT_EQ(game().getShuttleShields(), 100);
    EXPECT_EQ(ship().getRotation(), 90.0f);
    EXPECT_LT(ship().getPosition().x, field().width / 8) << "flying in from the left edge";
    EXPECT_EQ(ship().getPosition().y, field().height / 2);

    // The fly-in is not disturbed by the controls.
    holdThrust(true);
    holdTurn(-1);
    runSeconds(1.0);
    EXPECT_EQ(ship().getRotation(), 90.0f);
    EXPECT_EQ(ship().getSpeed(), 0.0f);
    holdThrust(false);
    holdTurn(0);
    // About 1.6 s into the fly-in the ship is within 3 points of the centre and blinking; another
    // 1.6 s ends that too.
    runSeconds(0.6);
    EXPECT_EQ(ship().getCharacterState(), kStateInvincible);
    EXPECT_NEAR(ship().getPosition().x, field().width / 2, 3.0f);
    runSeconds(1.6);
    EXPECT_EQ(ship().getCharacterState(), kStateIdle);
}

TEST_F(ShuttleLife, TheDeathThatEndsTheGameBringsNoRespawn)
{
    launchShipIdle();
    // With no lives left there is nothing to take: the counter stays at 0 and newLife is not
    // scheduled.
    game().setCurrentLives(0);
    game().setShuttleShields(0);
    hitBy(1);
    runSteps(1);
    ASSERT_EQ(ship().getCharacterState(), kStateDead);
    EXPECT_FALSE(ship().isScheduled(&Shuttle::newLife));
    EXPECT_EQ(game().getCurrentLives(), 0);
}

TEST_F(ShuttleLife, FullTankWarnsOnTicks40To50AndRunsDryOnThe51st)
{
    launchShipIdle();
    game().setShuttleFuel(100);
    // Each tick takes 2: 100 - 39 * 2 = 22, still without a warning. Tick 40 brings 20 and the
    // first one, tick 50 brings 0 and the eleventh.
    for (int tick = 1; tick <= 39; ++tick)
        nextFuelTick();
    EXPECT_EQ(game().getShuttleFuel(), 22);
    EXPECT_EQ(plays("SFX_SHUTTLE_FUEL_WARNING"), 0);
    for (int tick = 40; tick <= 50; ++tick)
        nextFuelTick();
    EXPECT_EQ(game().getShuttleFuel(), 0);
    EXPECT_EQ(plays("SFX_SHUTTLE_FUEL_WARNING"), 11);
    EXPECT_EQ(ship().getCharacterState(), kStateIdle);
    // The ship is lost on the tick that finds nothing left, not on the one that reaches 0.
    nextFuelTick();
    EXPECT_EQ(ship().getCharacterState(), kStateOutOfFuel);
    EXPECT_EQ(game().getShuttleFuel(), 0);
    EXPECT_EQ(plays("SFX_SHUTTLE_FUEL_EMPTY"), 1);
}

TEST_F(ShuttleLife, OddFuelPassesThroughMinusOneBeforeTheTankEmpties)
{
    launchShipIdle();
    game().setShuttleFuel(3);
    nextFuelTick();
    EXPECT_EQ(game().getShuttleFuel(), 1);
    nextFuelTick();
    EXPECT_EQ(game().getShuttleFuel(), -1);
    EXPECT_EQ(plays("SFX_SHUTTLE_FUEL_WARNING"), 2);
    EXPECT_NE(ship().getCharacterState(), kStateOutOfFuel);
    // The tick that finds -1 sets the counter back to 0 and ends the flight, just as one that
    // finds 0 does.
    nextFuelTick();
    EXPECT_EQ(game().getShuttleFuel(), 0);
    EXPECT_EQ(ship().getCharacterState(), kStateOutOfFuel);
}

TEST_F(ShuttleLife, EmptyTankCostsALifeAndRespawnsThreeSecondsLater)
{
    launchShipIdle();
    game().setCurrentLives(2);
    game().setShuttleFuel(0);
    nextFuelTick();
    ASSERT_EQ(ship().getCharacterState(), kStateOutOfFuel);
    EXPECT_EQ(game().getCurrentLives(), 1);
    // Frozen: no steering, no collisions, no more fuel ticks.
    holdThrust(true);
    // A hit of this size would cost the last life if contact still counted.
    hitBy(200);
    runSeconds(2.9);
    EXPECT_EQ(ship().getCharacterState(), kStateOutOfFuel);
    EXPECT_EQ(ship().getSpeed(), 0.0f);
    EXPECT_EQ(game().getShuttleFuel(), 0);
    EXPECT_EQ(game().getCurrentLives(), 1);
    runSeconds(0.2);
    EXPECT_EQ(ship().getCharacterState(), kStateSpawning);
    EXPECT_EQ(game().getShuttleFuel(), 100);
}

TEST_F(ShuttleLife, ShipLostWithAnEmptyTankIsNotLostAgainToTheFuelTick)
{
    launchShipIdle();
    game().setCurrentLives(3);
    game().setShuttleFuel(51);
    nextFuelTick(); // the next tick comes 120 frames from now
    // Leaves a tank that the next tick must find empty. That tick is due on frame 120, the ship is
    // hit on frame 101, and the 30 frames after reach 131, well before the respawn one second
    // after the loss.
    game().setShuttleFuel(-1);
    runSteps(100);
    game().setShuttleShields(0);
    hitBy(1);
    runSteps(1);
    ASSERT_EQ(ship().getCharacterState(), kStateDead);
    ASSERT_EQ(game().getCurrentLives(), 2);
    runSteps(30); // the tick falls while the ship is dead
    // The tick still brings the counter to 0 but leaves lives and state alone.
    EXPECT_EQ(game().getShuttleFuel(), 0);
    EXPECT_EQ(game().getCurrentLives(), 2) << "one ship, one life";
    EXPECT_EQ(ship().getCharacterState(), kStateDead);
    EXPECT_EQ(plays("SFX_SHUTTLE_FUEL_EMPTY"), 0);
}

TEST_F(ShuttleLife, LevelClearedFreezesTheShipAndItsFuel)
{
    launchShipIdle();
    ship().setCharacterState(kStateLevelCleared);
    const int fuel = game().getShuttleFuel();
    holdThrust(true);
    hitBy(500);
    // Long enough for two fuel ticks, so an unchanged counter means the drain has stopped.
    runSeconds(4.5);
    EXPECT_EQ(game().getShuttleFuel(), fuel);
    EXPECT_EQ(ship().getSpeed(), 0.0f);
    EXPECT_EQ(ship().getCharacterState(), kStateLevelCleared);
}

} // namespace
