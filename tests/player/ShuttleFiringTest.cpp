// The gun: one shot per press, autofire, the first appearance, the shots'
// flight, lifetime and edges.
#include "PlayerFixture.h"

#include "manager/GameRules.h"

namespace {

// The level is running but the ship has not been launched, so each test decides whether to call
// launchShip() first.
class ShuttleFiring : public PlayerFixture {
  protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        startLevel();
    }

    // Steps `frames` frames and returns the frame numbers (1-based) on which
    // a new shot appeared in the level. A shot is in kStateSpawning only
    // until the level's next pass, so each one is seen exactly once.
    std::vector<int> shotFrames(int frames)
    {
        // Stepping one frame at a time matters, because a longer run would pass over shots whose
        // spawning state has already ended. Two shots in one frame would list that frame twice.
        // Every node with the shot tag has to be a ShuttleWeapon, as the cast is used unchecked.
        std::vector<int> found;
        for (int f = 1; f <= frames; ++f) {
            runSteps(1);
            for (eng::Node* node : childrenTagged(GameRules::kPlayerShotTag)) {
                if (dynamic_cast<ShuttleWeapon*>(node)->getCharacterState() == kStateSpawning) found.push_back(f);
            }
        }
        return found;
    }
};

TEST_F(ShuttleFiring, NothingFiresAndNoFuelBurnsBeforeTheFirstAppearance)
{
    holdFire(true);
    // The button is down from the first frame, so a shot would show as soon as the ship could
    // fire. 179 frames is one short of three seconds.
    EXPECT_TRUE(shotFrames(179).empty());
    EXPECT_EQ(GameManager::sharedGameManager()->getShuttleFuel(), 100);
    EXPECT_FALSE(ship().isVisible());
    EXPECT_FALSE(ship().isLaunched());
}

TEST_F(ShuttleFiring, HeldButtonWithoutAutofireGivesExactlyOneShot)
{
    launchShip();
    holdFire(true);
    EXPECT_EQ(shotFrames(120).size(), 1u);
    holdFire(false);
    // The release needs a frame of its own. Without it the button would go up and down between two
    // frames, and the ship would see one unbroken hold.
    runSteps(1);
    holdFire(true);
    EXPECT_EQ(shotFrames(60).size(), 1u) << "a new press fires again";
}

// Presses fall on frames 1, 3, 5 and so on up to 19. The first fires on frame 1, those on 3 to 9
// come too early, and the one on 11 fires. The next chance would be frame 21, after the loop ends,
// hence two shots.
TEST_F(ShuttleFiring, SinglePressesAreHeldBackForNineFrames)
{
    launchShip();
    std::vector<int> fired;
    int frame = 0;
    // Tap every other frame: press, release, press, ...
    for (int i = 0; i < 20; ++i) {
        holdFire(i % 2 == 0);
        // shotFrames(1) can only report frame 1, so adding the frames already run gives the number
        // within the whole loop.
        for (int f : shotFrames(1))
            fired.push_back(frame + f);
        ++frame;
    }
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1] - fired[0], 10) << "0.15 s is 9 frames, the next press lands on the 10th";
}

TEST_F(ShuttleFiring, AutofireFiresEverySixFramesWhileHeldWithTheSecondPicture)
{
    launchShip();
    GameManager::sharedGameManager()->setAutofire(true);
    holdFire(true);
    const std::vector<int> frames = shotFrames(60);
    // With the first shot on frame 1 and one every six frames, the last falls on frame 55, which
    // makes ten in 60 frames.
    ASSERT_EQ(frames.size(), 10u);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i] - frames[i - 1], 6);
    for (eng::Node* node : childrenTagged(GameRules::kPlayerShotTag)) {
        EXPECT_TRUE(shows(*dynamic_cast<ShuttleWeapon*>(node), "Shuttle-Weapon-2.png"));
    }
}

TEST_F(ShuttleFiring, ShotLeavesFromTheShipsPositionAndNose)
{
    launchShip();
    holdTurn(-1);
    // Ten frames at three degrees take the nose from 90 to 60. That is already a multiple of ten,
    // so the snap on release leaves it there.
    runSteps(10); // nose at 60
    holdTurn(0);
    holdFire(true);
    // A single step keeps the shot in its spawning state, before it has moved, so its position can
    // be compared exactly with the ship's.
    runSteps(1);
    const std::vector<eng::Node*> shots = childrenTagged(GameRules::kPlayerShotTag);
    ASSERT_EQ(shots.size(), 1u);
    auto* shot = dynamic_cast<ShuttleWeapon*>(shots[0]);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getZOrder(), Shuttle::kShotZ);
    EXPECT_EQ(shot->getPosition(), ship().getPosition());
    EXPECT_EQ(shot->getRotation(), 60.0f);
    // For a picture 8 points high this anchor lies 4 points below its lower edge, so the shot is
    // drawn ahead of the position it shares with the ship.
    EXPECT_EQ(shot->getAnchorPoint(), (eng::Vec2{0.5f, -0.5f}));
    EXPECT_EQ(shot->getCharacterState(), kStateSpawning);
    EXPECT_TRUE(shows(*shot, "Shuttle-Weapon-1.png"));
}

TEST_F(ShuttleFiring, FiringSoundPlaysOnTheShotsFirstLoopPassNotOnThePress)
{
    launchShip();
    holdFire(true);
    runSteps(1);
    ASSERT_EQ(childrenTagged(GameRules::kPlayerShotTag).size(), 1u);
    EXPECT_EQ(plays("SFX_SHUTTLE_WEAPON_1"), 0);
    runSteps(1);
    EXPECT_EQ(plays("SFX_SHUTTLE_WEAPON_1"), 1);
}

// --- the shot on its own ------------------------------------------------------

class ShotFlight : public PlayerFixture {
  protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        startLevel();
    }

    // Puts a shot straight into the level, without ship, button or firing delay. The level keeps
    // it alive, so the reference is good only until the shot is removed; a test that expects its
    // death must take a RefPtr before stepping.
    ShuttleWeapon& fire(eng::Vec2 at, float rotation)
    {
        eng::RefPtr<ShuttleWeapon> shot = ShuttleWeapon::create();
        shot->setRotation(rotation);
        shot->setPosition(at);
        shot->setCharacterState(kStateSpawning);
        level().addChild(shot.get(), Shuttle::kShotZ, GameRules::kPlayerShotTag);
        return *shot;
    }
};

// Rotation 0 points up and grows clockwise, so 90 flies towards positive x.
struct ShotHeading {
    float rotation;
    eng::Vec2 perFrame;
};

class ShotHeadings : public ShotFlight, public ::testing::WithParamInterface<ShotHeading> {};

INSTANTIATE_TEST_SUITE_P(Noses, ShotHeadings,
                         ::testing::Values(ShotHeading{0, {0, 6}}, ShotHeading{90, {6, 0}}, ShotHeading{180, {0, -6}},
                                           ShotHeading{270, {-6, 0}}));

TEST_P(ShotHeadings, FliesSixPointsPerFrameFromItsSecondPass)
{
    const eng::Vec2 start{field().width / 2, field().height / 2};
    ShuttleWeapon& shot = fire(start, GetParam().rotation);
    runSteps(1);
    EXPECT_EQ(shot.getCharacterState(), kStateTravelling);
    EXPECT_EQ(shot.getPosition(), start) << "the first pass only starts the flight";
    // Six steps have run by now but only five of them move the shot, which makes 30 points.
    runSteps(5);
    const eng::Vec2 moved = shot.getPosition() - start;
    EXPECT_NEAR(moved.x, 5 * GetParam().perFrame.x, 1e-3);
    EXPECT_NEAR(moved.y, 5 * GetParam().perFrame.y, 1e-3);
}

struct EdgePlace {
    eng::Vec2 at; // field fractions plus points
    eng::Vec2 extra;
    bool survives;
};

class ShotEdges : public ShotFlight, public ::testing::WithParamInterface<EdgePlace> {};

INSTANTIATE_TEST_SUITE_P(Edges, ShotEdges,
                         ::testing::Values(EdgePlace{{0.5f, 1}, {0, 40}, true}, // 40 points of grace above
                                           EdgePlace{{0.5f, 1}, {0, 40.5f}, false},
                                           EdgePlace{{0, 0.5f}, {0, 0}, true}, // on an edge is inside
                                           EdgePlace{{0, 0.5f}, {-0.5f, 0}, false}, EdgePlace{{1, 0.5f}, {0, 0}, true},
                                           EdgePlace{{1, 0.5f}, {0.5f, 0}, false}, EdgePlace{{0.5f, 0}, {0, 0}, true},
                                           EdgePlace{{0.5f, 0}, {0, -0.5f}, false}));

TEST_P(ShotEdges, DiesAsSoonAsItsCentreCrossesAnEdge)
{
    const EdgePlace& c = GetParam();
    // For example {0.5, 1} with {0, 40.5} is the middle of the field's width, 40.5 points above
    // its top.
    const eng::Vec2 at{c.at.x * field().width + c.extra.x, c.at.y * field().height + c.extra.y};
    eng::RefPtr<ShuttleWeapon> shot(&fire(at, 0));
    // The first pass checks the edges but does not move the shot, so the verdict is about the
    // exact spot chosen. One move upwards would carry the shot at 40 points to 46, past the limit.
    runSteps(1);
    EXPECT_EQ(shot->getParent() != nullptr, c.survives);
    if (!c.survives) {
        EXPECT_EQ(shot->getCharacterState(), kStateDead);
    }
}

// A shot that stays where it is once travelling, to outlive the field.
class ParkedShot : public ShuttleWeapon {
  public:
    void updateStateWithDeltaTime(float dt, const GameObjectList& objects) override
    {
        // Cleared ahead of each base pass, so a speed set when the flight starts is gone before
        // the next move. At six points a frame the shot would otherwise cover 1800 points in five
        // seconds.
        speed = 0;
        ShuttleWeapon::updateStateWithDeltaTime(dt, objects);
    }
};

TEST_F(ShotFlight, LifetimeEndsAfterFiveSeconds)
{
    eng::RefPtr<ParkedShot> shot = eng::createWithInit<ParkedShot>();
    shot->setPosition(field().width / 2, field().height / 2);
    shot->setCharacterState(kStateSpawning);
    level().addChild(shot.get(), Shuttle::kShotZ, GameRules::kPlayerShotTag);
    // One pass starts the flight and 299 follow, one short of the 300 frames in five seconds. The
    // three steps after that leave a little room for rounding in the summed time.
    runSteps(1 + 299);
    EXPECT_NE(shot->getParent(), nullptr);
    runSteps(3);
    EXPECT_EQ(shot->getParent(), nullptr) << "gone 5.0 s after its flight began";
    EXPECT_EQ(shot->getCharacterState(), kStateDead);
}

} // namespace
