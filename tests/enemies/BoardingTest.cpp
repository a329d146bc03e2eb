// End to end with the ship: a BubbleBug touching the ship beams an intruder
// aboard, gives no damage and no points, and vanishes 1.375 s later.
#include "EnemyWorld.h"

#include "enemies/BubbleBug.h"
#include "enemies/Scout.h"
#include "player/Shuttle.h"

namespace {

class BoardingTest : public EnemyWorld {
  protected:
    bool keepShip() const override { return true; }
    Shuttle* ship() const { return dynamic_cast<Shuttle*>(level->getChildByTag(0)); }
};

TEST_F(BoardingTest, AScoutsBubbleBugBoardsTheShipAndStartsTheIntruderSequence)
{
    // The ship flies in from the left 3.0 s after the level starts and
    // reaches the centre 1.5 s later.
    runSeconds(5);
    Shuttle* shuttle = ship();
    ASSERT_TRUE(shuttle);
    const eng::Vec2 shipAt = shuttle->getPosition();

    // A scout from the top, shot down right above the ship: its bug drifts
    // down into the ship.
    const eng::RefPtr<Scout> s = release<Scout>("Scout-1.png", 11000, 1, 50);
    s->setPosition(shipAt + eng::Vec2{0, 40});
    runSteps(1);
    const int shields = GameManager::sharedGameManager()->getShuttleShields();
    hitTimes(s.get(), 4);
    ASSERT_EQ(s->getCharacterState(), kStateDead);
    const long long scoreAfterKill = score();
    const eng::RefPtr<BubbleBug> bug(dynamic_cast<BubbleBug*>(level->getChildByTag(BubbleBug::kReleasedTag)));
    ASSERT_TRUE(bug);

    int frames = 0;
    while (bug->getCharacterState() != kStateTransporting && frames < 60 * 4) {
        runSteps(1);
        ++frames;
    }
    ASSERT_EQ(bug->getCharacterState(), kStateTransporting) << "the bug never reached the ship";
    EXPECT_EQ(shuttle->getCharacterState(), kStateIntruded);
    EXPECT_EQ(playCount("SFX_TRANSPORTER"), 1);

    // A second contact in the next 1.375 s does nothing.
    runSeconds(BubbleBug::kTransportSeconds - 0.05);
    EXPECT_TRUE(inLevel(bug.get()));
    EXPECT_EQ(playCount("SFX_TRANSPORTER"), 1);
    runSeconds(0.1);
    EXPECT_FALSE(inLevel(bug.get()));
    EXPECT_EQ(score(), scoreAfterKill) << "boarding gives no points";
    EXPECT_EQ(GameManager::sharedGameManager()->getShuttleShields(), shields) << "and no damage";

    // The intruder takes over 1.5 s after boarding.
    runSeconds(0.2);
    EXPECT_TRUE(GameManager::sharedGameManager()->getPanicMode());
    EXPECT_TRUE(GameManager::sharedGameManager()->getIntruderAlert());
}

} // namespace
