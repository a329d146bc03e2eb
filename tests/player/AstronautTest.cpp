// Astronauts: placement and drift, SOS calls, rescue, death by a shot.
#include "PlayerFixture.h"

#include "manager/GameRules.h"
#include "player/Astronaut.h"

namespace {

class Astronauts : public PlayerFixture {
  protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        startLevel();
    }

    GameManager& game() { return *GameManager::sharedGameManager(); }

    // Created by the level's factory, as an entry of type 20 would.
    Astronaut& enter(int edge, int offset)
    {
        // The tag is built from the entry index after the creation, because createObject is given
        // no tag and the level's index tells which entry the new astronaut belongs to.
        level().createObject(20, edge, offset);
        const int tag = Astronaut::kTagBase + int(level().getEntryIndex());
        auto* astronaut = dynamic_cast<Astronaut*>(level().getChildByTag(tag));
        EXPECT_NE(astronaut, nullptr);
        // Keeps the astronaut alive after the level has removed it, so the reference returned here
        // can still be asked for its parent and state.
        kept_ = eng::RefPtr(astronaut);
        return *astronaut;
    }

    // The drift actions are stopped first; otherwise the next step would carry the astronaut on
    // along its path and away from the ship.
    void moveOntoShip(Astronaut& astronaut)
    {
        astronaut.stopAllActions();
        astronaut.setPosition(ship().getPosition());
    }

    // Holds the astronaut on the ship until it is rescued; a blinking ship
    // touches only while it shows, at most 6 frames apart. Frames taken.
    int rescue(Astronaut& astronaut)
    {
        int frames = 0;
        // Twelve frames are twice the longest gap between touches, so a rescue that fails ends the
        // loop instead of hanging. The astronaut is put back on the ship before each step.
        while (astronaut.getCharacterState() != kStatePickedUp && frames < 12) {
            moveOntoShip(astronaut);
            runSteps(1);
            ++frames;
        }
        return frames;
    }

    // Holds one astronaut at a time: a second call of enter lets go of the first.
    eng::RefPtr<Astronaut> kept_;
};

// One edge with its expected path. The signed halfSize pushes the start out past the edge, and m1
// and m2 are the moves of the first and the second second.
struct EntryCase {
    int edge;
    eng::Vec2 start; // field fractions plus half the 16-point picture
    eng::Vec2 halfSize;
    eng::Vec2 m1, m2;
};

class AstronautEntries : public Astronauts, public ::testing::WithParamInterface<EntryCase> {};

// As the fractions show, edges 1 to 4 are top, bottom, left and right. On a field of 480 by 320,
// edge 1 starts at (408, 328), reaches (428, 308) after one second and (408, 288) after two.
INSTANTIATE_TEST_SUITE_P(Edges, AstronautEntries,
                         ::testing::Values(EntryCase{1, {0.85f, 1}, {0, 8}, {20, -20}, {-20, -20}},
                                           EntryCase{2, {0.85f, 0}, {0, -8}, {-20, 20}, {20, 20}},
                                           EntryCase{3, {0, 0.85f}, {-8, 0}, {20, 20}, {20, -20}},
                                           EntryCase{4, {1, 0.85f}, {8, 0}, {-20, -20}, {-20, 20}}));

TEST_P(AstronautEntries, StartsJustOutsideItsEdgeAndZigZagsIn)
{
    const EntryCase& c = GetParam();
    // The offset is a percentage along the edge: 85 gives the 0.85 in the cases.
    Astronaut& astronaut = enter(c.edge, 85);
    const eng::Vec2 start{c.start.x * field().width + c.halfSize.x, c.start.y * field().height + c.halfSize.y};
    EXPECT_EQ(astronaut.getPosition(), start);
    EXPECT_EQ(astronaut.getCharacterState(), kStateSpawning);
    EXPECT_EQ(astronaut.getCharacterHealth(), 80);
    EXPECT_EQ(astronaut.getCharacterScoreValue(), 1000);
    EXPECT_EQ(astronaut.getGameObjectTypeValue(), kObjectTypeAstronaut);
    EXPECT_EQ(plays("SFX_ASTRONAUT_SOS"), 0) << "silent until its first pass";
    // The first step turns spawning into idle and sends the first call, so it is run apart from
    // the timed legs. The half point of tolerance below allows for this extra step.
    runSteps(1);
    EXPECT_EQ(astronaut.getCharacterState(), kStateIdle);
    EXPECT_EQ(plays("SFX_ASTRONAUT_SOS"), 1);
    runSeconds(1.0);
    const eng::Vec2 afterM1 = start + c.m1;
    EXPECT_NEAR(astronaut.getPosition().x, afterM1.x, 0.5f);
    EXPECT_NEAR(astronaut.getPosition().y, afterM1.y, 0.5f);
    runSeconds(1.0);
    const eng::Vec2 afterM2 = afterM1 + c.m2;
    EXPECT_NEAR(astronaut.getPosition().x, afterM2.x, 0.5f);
    EXPECT_NEAR(astronaut.getPosition().y, afterM2.y, 0.5f);
}

TEST_F(Astronauts, CallsForHelpEveryFiveSecondsOneCallAtATime)
{
    Astronaut& astronaut = enter(4, 85);
    runSteps(1);
    runSeconds(10.0);
    // The calls come on the first step, after about 5 seconds and after about 10.
    EXPECT_EQ(plays("SFX_ASTRONAUT_SOS"), 3);
    const auto& events = audio().events();
    const long stops = std::count_if(events.begin(), events.end(), [](const eng::AudioEvent& e) {
        return e.kind == eng::AudioEvent::Kind::StopEffect;
    });
    // Three calls leave two earlier ones to stop. The events are not filtered by sound, so other
    // stopped effects may add to the number.
    EXPECT_GE(stops, 2) << "each call stops the one before";
    EXPECT_EQ(astronaut.getCharacterState(), kStateIdle);
}

TEST_F(Astronauts, DriftingOutOfAShortFieldIsRemovedUncounted)
{
    // At 20 points a second the astronaut comes down 440 points in the 22 seconds below, so a
    // lower field is sure to be crossed by then.
    ASSERT_LT(field().height, 440.0f);
    Astronaut& astronaut = enter(1, 85);
    runSeconds(22.0);
    EXPECT_EQ(astronaut.getParent(), nullptr);
    EXPECT_EQ(game().getCurrentAstronauts(), 0);
    EXPECT_EQ(plays("SFX_ASTRONAUT_PICKUP"), 0);
    EXPECT_EQ(plays("SFX_ASTRONAUT_DEAD"), 0);
}

TEST_F(Astronauts, RescuedEvenWhileTheShipStillBlinks)
{
    launchShip();
    ASSERT_EQ(ship().getCharacterState(), kStateInvincible);
    Astronaut& astronaut = enter(4, 85);
    runSteps(1);
    EXPECT_LE(rescue(astronaut), 6);
    // Read after the rescue, because the points must appear where the astronaut was on the frame
    // of contact.
    const eng::Vec2 at = astronaut.getPosition();
    EXPECT_EQ(astronaut.getCharacterState(), kStatePickedUp);
    EXPECT_EQ(game().getCurrentAstronauts(), 1);
    EXPECT_EQ(game().getCurrentScore(), 1000);
    EXPECT_EQ(plays("SFX_ASTRONAUT_PICKUP"), 1);
    const std::vector<eng::Node*> points = childrenTagged(50000 + int(level().getEntryIndex()));
    ASSERT_EQ(points.size(), 1u);
    // Shown where it was collected, already rising.
    EXPECT_EQ(points[0]->getPosition().x, at.x);
    EXPECT_NEAR(points[0]->getPosition().y, at.y, 1.0f);
    runSeconds(0.2);
    EXPECT_EQ(astronaut.getParent(), nullptr);
    // Longer than the five seconds between calls, so a call timer left running would be heard as a
    // second SOS.
    runSeconds(6.0);
    EXPECT_EQ(plays("SFX_ASTRONAUT_SOS"), 1) << "no more calls once rescued";
    EXPECT_EQ(game().getCurrentAstronauts(), 1);
}

TEST_F(Astronauts, EighthRescueOfTheLevelIsStored)
{
    launchShip();
    // Seven are counted as rescued beforehand, so a single rescue reaches the eight that set the
    // stored flag.
    game().setCurrentAstronauts(7);
    Astronaut& astronaut = enter(4, 85);
    runSteps(1);
    rescue(astronaut);
    EXPECT_EQ(game().getCurrentAstronauts(), 8);
    EXPECT_TRUE(store().getBool("CurrentAreaSavedAll"));
}

TEST_F(Astronauts, ShotThatKillsAnAstronautIsSpentAndTheDeadCannotBeRescued)
{
    launchShipIdle();
    Astronaut& astronaut = enter(4, 85);
    runSteps(1);
    astronaut.stopAllActions();
    // Near the top of the field and away from the ship, so the shot is what reaches the astronaut
    // and not the ship.
    const eng::Vec2 at{field().width / 2, field().height - 20};
    astronaut.setPosition(at);
    eng::RefPtr<ShuttleWeapon> shot = ShuttleWeapon::create();
    shot->setDisplayFrame(eng::SpriteFrameCache::instance().getSpriteFrameByName("Shuttle-Weapon-1.png"));
    shot->setPosition(at);
    shot->setCharacterState(kStateSpawning);
    // The shot is added by hand with the tag of the player's shots, on the astronaut's very
    // position, so one step is enough for the hit. That one hit uses up all 80 health points.
    level().addChild(shot.get(), Shuttle::kShotZ, GameRules::kPlayerShotTag);
    runSteps(1);
    EXPECT_EQ(astronaut.getCharacterState(), kStateDead);
    EXPECT_EQ(shot->getParent(), nullptr) << "spent on the astronaut";
    EXPECT_EQ(plays("SFX_ASTRONAUT_DEAD"), 1);

    // The dead astronaut is still in the level here. Laying it on the ship shows that contact no
    // longer counts as a rescue; it is removed about a second after its death.
    astronaut.setPosition(ship().getPosition());
    runSteps(1);
    EXPECT_EQ(game().getCurrentAstronauts(), 0);
    EXPECT_EQ(astronaut.getCharacterState(), kStateDead);
    runSeconds(1.1);
    EXPECT_EQ(astronaut.getParent(), nullptr);
}

} // namespace
