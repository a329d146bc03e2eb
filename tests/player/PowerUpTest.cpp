// Dropped power-ups: pick-up effects and caps, the blink and expiry, edges.
#include "PlayerFixture.h"

#include "player/PowerUp1UP.h"
#include "player/PowerUpAutofire.h"
#include "player/PowerUpFuel.h"
#include "player/PowerUpShields.h"

namespace {

// Drops power-ups into a running level and checks what collecting them, letting them expire or
// leaving the field does to the game and to the power-up itself. The fixture leaves the ship idle,
// so an object dropped on its position is collected by the next step, while one dropped aside
// floats until its time runs out. Results are read from the shared GameManager, the sounds played
// and the object's state and parent.
class PowerUps : public PlayerFixture {
  protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        startLevel();
        launchShipIdle();
    }

    GameManager& game() { return *GameManager::sharedGameManager(); }

    // Away from the ship, which rests at the centre of the field.
    eng::Vec2 aside() const { return {field().width / 2, field().height / 2 + 50}; }

    template <class T> T& dropAt(eng::Vec2 at, const char* picture)
    {
        // The local pointer goes away on return, so the reference stays valid only while the level
        // holds the power-up. A test that looks at it after its removal must take its own RefPtr
        // first.
        eng::RefPtr<T> powerUp = T::create();
        powerUp->setDisplayFrame(eng::SpriteFrameCache::instance().getSpriteFrameByName(picture));
        return drop(powerUp, at, T::kTag);
    }
};

using Create = eng::RefPtr<PowerUp> (*)();

struct BoostCase {
    Create create;
    const char* picture;
    int tag;
    bool shields; // else fuel
    int before;
    int after;
    const char* sound;
};

class PowerUpBoosts : public PowerUps, public ::testing::WithParamInterface<BoostCase> {};

// Gives create() of different kinds one common signature, so that a BoostCase can hold either as a
// plain function pointer.
template <class T> eng::RefPtr<PowerUp> make() { return T::create(); }

// Each boost is 25, cut off at 100: 50 becomes 75 and 60 becomes 85, while 90 would be 115 and
// ends at 100.
INSTANTIATE_TEST_SUITE_P(
    Caps, PowerUpBoosts,
    ::testing::Values(
        BoostCase{&make<PowerUpShields>, "Power-Up-Shields-0.png", 50300, true, 50, 75, "SFX_POWER_UP_SHIELDS"},
        BoostCase{&make<PowerUpShields>, "Power-Up-Shields-0.png", 50300, true, 90, 100, "SFX_POWER_UP_SHIELDS"},
        BoostCase{&make<PowerUpFuel>, "Power-Up-Fuel-0.png", 50200, false, 90, 100, "SFX_POWER_UP_FUEL"},
        BoostCase{&make<PowerUpFuel>, "Power-Up-Fuel-0.png", 50200, false, 60, 85, "SFX_POWER_UP_FUEL"}));

TEST_P(PowerUpBoosts, AddsTwentyFiveUpToOneHundredOnce)
{
    const BoostCase& c = GetParam();
    if (c.shields) {
        game().setShuttleShields(c.before);
    } else {
        game().setShuttleFuel(c.before);
    }
    // Held here because the level lets go of the power-up on pick-up, and its parent is read after
    // that.
    eng::RefPtr<PowerUp> powerUp = c.create();
    powerUp->setDisplayFrame(eng::SpriteFrameCache::instance().getSpriteFrameByName(c.picture));
    drop(powerUp, ship().getPosition(), c.tag);
    runSteps(1);
    EXPECT_EQ(c.shields ? game().getShuttleShields() : game().getShuttleFuel(), c.after);
    EXPECT_EQ(plays(c.sound), 1);
    EXPECT_EQ(powerUp->getParent(), nullptr) << "gone on the pass that collected it";
    // A second helping would show in the cases below the cap, where 75 or 85 would climb to 100;
    // the cases already at 100 cannot tell.
    runSteps(10);
    EXPECT_EQ(c.shields ? game().getShuttleShields() : game().getShuttleFuel(), c.after) << "applied once";
}

TEST_F(PowerUps, KindsCarryTheirObjectTypes)
{
    EXPECT_EQ(PowerUpFuel::create()->getGameObjectTypeValue(), kObjectTypePowerUpFuel);
    EXPECT_EQ(PowerUpShields::create()->getGameObjectTypeValue(), kObjectTypePowerUpShields);
    EXPECT_EQ(PowerUpAutofire::create()->getGameObjectTypeValue(), kObjectTypePowerUpAutofire);
    EXPECT_EQ(PowerUp1UP::create()->getGameObjectTypeValue(), kObjectTypePowerUp1UP);
}

TEST_F(PowerUps, OneUpAtNineLivesPlaysAndShowsButAddsNothing)
{
    game().setCurrentLives(9);
    PowerUp1UP& oneUp = dropAt<PowerUp1UP>(ship().getPosition(), "Power-Up-1UP-0.png");
    const eng::Vec2 at = oneUp.getPosition();
    runSteps(1);
    EXPECT_EQ(game().getCurrentLives(), 9);
    EXPECT_EQ(plays("SFX_1UP"), 1);
    const std::vector<eng::Node*> points = childrenTagged(50000 + int(level().getEntryIndex()));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(shows(*dynamic_cast<eng::Sprite*>(points[0]), "Points-1UP.png"));
    // Shown where it was collected, already rising.
    EXPECT_EQ(points[0]->getPosition().x, at.x);
    EXPECT_NEAR(points[0]->getPosition().y, at.y, 1.0f);
}

TEST_F(PowerUps, OneUpBelowNineAddsALife)
{
    game().setCurrentLives(4);
    dropAt<PowerUp1UP>(ship().getPosition(), "Power-Up-1UP-0.png");
    runSteps(1);
    EXPECT_EQ(game().getCurrentLives(), 5);
}

TEST_F(PowerUps, AutofireLastsUntilTheNextLostShip)
{
    game().setCurrentLives(3);
    dropAt<PowerUpAutofire>(ship().getPosition(), "Power-Up-Autofire-0.png");
    runSteps(1);
    EXPECT_TRUE(game().getAutofire());
    EXPECT_EQ(plays("SFX_POWER_UP_AUTOFIRE"), 1);
    // With no shields left, the hazard's one point of damage is enough to lose the ship.
    game().setShuttleShields(0);
    drop(Hazard::create(1), ship().getPosition(), 11000);
    runSteps(1);
    ASSERT_EQ(ship().getCharacterState(), kStateDead);
    EXPECT_FALSE(game().getAutofire());
}

TEST_F(PowerUps, FloatsAnimatingThenBlinksAfterEightSecondsAndIsGoneAtTen)
{
    PowerUpShields& shields = dropAt<PowerUpShields>(aside(), "Power-Up-Shields-0.png");
    eng::RefPtr<PowerUp> keep(&shields);
    EXPECT_EQ(shields.getCharacterState(), kStateSpawning);
    runSteps(1);
    EXPECT_EQ(shields.getCharacterState(), kStateIdle);
    runSeconds(7.9);
    EXPECT_TRUE(shields.isVisible());
    // The scheduled killOff serves as the sign of blinking: absent at 7.9 s, present at 8.1 s. The
    // later checks bracket the end the same way, at 9.95 s and 10.05 s.
    EXPECT_FALSE(shields.isScheduled(&PowerUp::killOff));
    runSeconds(0.2);
    EXPECT_TRUE(shields.isScheduled(&PowerUp::killOff)) << "blinking";
    runSeconds(1.85);
    EXPECT_NE(shields.getParent(), nullptr);
    runSeconds(0.1);
    EXPECT_EQ(shields.getParent(), nullptr);
    EXPECT_EQ(shields.getCharacterState(), kStateDead);
    EXPECT_EQ(plays("SFX_POWER_UP_SHIELDS"), 0);
}

TEST_F(PowerUps, BlinkingPowerUpCanStillBeCollected)
{
    game().setShuttleShields(10);
    PowerUpShields& shields = dropAt<PowerUpShields>(aside(), "Power-Up-Shields-0.png");
    runSteps(1);
    // Falls inside the blink, which runs from 8 to 10 s, so the pick-up must still add 25 to the
    // 10 shields.
    runSeconds(9.9);
    shields.setPosition(ship().getPosition());
    runSteps(1);
    EXPECT_EQ(game().getShuttleShields(), 35);
}

TEST_F(PowerUps, DeadPowerUpIgnoresContact)
{
    game().setShuttleShields(10);
    PowerUpShields& shields = dropAt<PowerUpShields>(aside(), "Power-Up-Shields-0.png");
    eng::RefPtr<PowerUp> keep(&shields);
    runSteps(1);
    shields.killOff();
    shields.setPosition(ship().getPosition());
    // Asks for the pick-up directly as well as by contact; a dead power-up must refuse both,
    // leaving its state and the shields alone.
    shields.changeState(kStatePickedUp);
    runSteps(1);
    EXPECT_EQ(game().getShuttleShields(), 10);
    EXPECT_EQ(shields.getCharacterState(), kStateDead);
    EXPECT_EQ(shields.getParent(), nullptr);
}

TEST_F(PowerUps, RemovedOnceNoMoreThanFourPointsAreOnScreen)
{
    // A 16-point square: half is 8, so the limit is 4 points beyond the edge.
    PowerUpFuel& inside = dropAt<PowerUpFuel>({-3.5f, 20}, "Power-Up-Fuel-0.png");
    // At -4.0 the right edge lies at 4.0, exactly on the limit, and that already counts as gone;
    // at -3.5 it reaches 4.5 and stays.
    PowerUpFuel& outside = dropAt<PowerUpFuel>({-4.0f, 40}, "Power-Up-Fuel-0.png");
    eng::RefPtr<PowerUp> keepInside(&inside), keepOutside(&outside);
    runSteps(1);
    EXPECT_NE(inside.getParent(), nullptr);
    EXPECT_EQ(outside.getParent(), nullptr);
}

} // namespace
