// The common enemy pattern on the Glider: placement and zigzag, two damage
// steps per hit, death with score, drop and points picture, removal.
#include "EnemyWorld.h"

#include "enemies/Glider.h"
#include "player/PowerUpFuel.h"

namespace {

// Gliders are released into a running level, moved along their path by counted steps and shot at
// with player shots placed right on them. A glider needs one step to go from spawning to
// travelling, so most waits are one step plus the flight time at 60 steps a second. Each hit adds
// a shot and runs the single step in which the two meet, so health, state and sounds can be read
// straight afterwards. Score, fuel and autofire live in the shared game manager, and tests about
// drops set the fuel before the kill.
class GliderTest : public EnemyWorld {
  protected:
    eng::RefPtr<Glider> glider(int positionTag, int offsetTag, eng::Vec2 placedAt = {})
    {
        return release<Glider>("Glider-1.png", 11100, positionTag, offsetTag, placedAt);
    }
    // A glider from the left at mid height, 80 points into its path.
    eng::RefPtr<Glider> gliderOnScreen()
    {
        eng::RefPtr<Glider> g = glider(3, 50);
        // One step starts the path and 120 steps are two seconds at 40 points a second, which
        // gives the 80 points.
        runSteps(1 + 120);
        return g;
    }
};

TEST_F(GliderTest, FromTheTopItZigzagsDownFromBeyondTheEdge)
{
    const eng::RefPtr<Glider> g = glider(1, 50);
    ASSERT_TRUE(g);
    // The height is measured on the placed glider, because the start point depends on its size:
    // half of it plus 10 points beyond the top edge.
    const float bh = g->boundingBox().size.height;
    const eng::Vec2 start{screen.width / 2, screen.height + bh / 2 + 10};
    EXPECT_EQ(g->getPosition(), start);
    EXPECT_FLOAT_EQ(g->getRotation(), 180);
    EXPECT_EQ(g->getCharacterState(), kStateSpawning);
    EXPECT_FALSE(g->isOutsideOfScreen()) << "placed within the removal margin";

    runSteps(1);
    EXPECT_EQ(g->getCharacterState(), kStateTravelling);
    EXPECT_TRUE(g->isVisible());
    // x at the ends of the moves S, A, S, B: w/2, w/2 + 30, w/2 + 30, w/2.
    const float swerve[] = {0, 30, 30, 0};
    for (int move = 0; move < 4; ++move) {
        // Each move lasts one second and goes 40 points down, so four moves end 160 points below
        // the start with x back where it began.
        runSteps(60);
        SCOPED_TRACE(move);
        EXPECT_NEAR(g->getPosition().x, start.x + swerve[move], 1.0);
        EXPECT_NEAR(g->getPosition().y, start.y - 40 * (move + 1), 1.0);
    }
}

TEST_F(GliderTest, LaunchedByABossItHeadsForTheNearerSideEdgeTwiceAsFast)
{
    // Edge tag 6 keeps the given position, and the side is chosen from it: x = 200 is right of the
    // middle and heads right, x = 100 is left of it and heads left.
    const eng::RefPtr<Glider> right = glider(6, 0, {200, 100});
    const eng::RefPtr<Glider> left = glider(6, 0, {100, 100});
    EXPECT_EQ(right->getPosition(), (eng::Vec2{200, 100})) << "stays where its creator put it";
    EXPECT_FLOAT_EQ(right->getRotation(), 90);
    EXPECT_FLOAT_EQ(left->getRotation(), 270);
    runSteps(1 + 30);
    // Half a second covers 40 points, which is 80 a second against 40 for a glider from an edge.
    EXPECT_NEAR(right->getPosition().x, 240, 1.5);
    EXPECT_NEAR(left->getPosition().x, 60, 1.5);
    runSteps(30);
    EXPECT_NEAR(right->getPosition().x, 280, 1.5);
    // The second half second adds the swerve: 40 more points sideways and 30 up, the same way up
    // for both sides.
    EXPECT_NEAR(right->getPosition().y, 130, 1.5);
    EXPECT_NEAR(left->getPosition().x, 20, 1.5);
    EXPECT_NEAR(left->getPosition().y, 130, 1.5);
}

TEST_F(GliderTest, FourHitsKillEachHitPlaysTheHitSoundTwiceAndUsesTheShotUp)
{
    const eng::RefPtr<Glider> g = gliderOnScreen();
    // A hit costs two steps of 15, so health falls from 100 by 30 each time.
    const int expectedHealth[] = {70, 40, 10};
    for (int i = 0; i < 3; ++i) {
        const eng::RefPtr<ShuttleWeapon> shot = hit(g.get());
        ASSERT_TRUE(shot);
        EXPECT_FALSE(inLevel(shot.get())) << "hit " << i + 1;
        EXPECT_EQ(g->getCharacterHealth(), expectedHealth[i]);
        EXPECT_EQ(g->getCharacterState(), kStateTakingDamage);
        EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), 2 * (i + 1));
    }
    EXPECT_EQ(playCount("SFX_EXPLOSION_1"), 0);
    const eng::RefPtr<ShuttleWeapon> last = hit(g.get());
    EXPECT_FALSE(inLevel(last.get()));
    EXPECT_EQ(g->getCharacterState(), kStateDead);
    // Three full hits give six sounds. The fourth finds 10 health, and its first step brings that
    // to -5 and kills, so the second step is never taken and the total is 7.
    EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), 7) << "the killing hit's first step sounds once";
    EXPECT_EQ(playCount("SFX_EXPLOSION_1"), 1);
    EXPECT_EQ(score(), 250);
}

TEST_F(GliderTest, ThePathGoesOnDuringAHit)
{
    const eng::RefPtr<Glider> g = gliderOnScreen();
    hit(g.get());
    const eng::Vec2 hitAt = g->getPosition();
    // Six steps at 40 points a second are 4 points of travel. Asking for more than 3 leaves room
    // for rounding while still failing if the hit stops the path.
    runSteps(6);
    EXPECT_GT(g->getPosition().x, hitAt.x + 3);
}

TEST_F(GliderTest, ShotsInOneFrameCountUntilDeathAndLaterOnesFlyOn)
{
    const eng::RefPtr<Glider> g = gliderOnScreen();
    std::vector<eng::RefPtr<ShuttleWeapon>> shots;
    // All five shots sit on the same spot before any step runs, so the glider meets them within
    // one frame.
    for (int i = 0; i < 5; ++i)
        shots.push_back(shotAt(g->getPosition()));
    runSteps(1);
    EXPECT_EQ(g->getCharacterState(), kStateDead);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(inLevel(shots[std::size_t(i)].get())) << i;
    int flying = 0;
    for (const auto& s : shots)
        flying += inLevel(s.get()) ? 1 : 0;
    // The first four are known to be gone, so the one still flying is the fifth: the glider was
    // dead when its turn came, and a dead enemy does not use shots up.
    EXPECT_EQ(flying, 1);
    EXPECT_EQ(score(), 250);
}

TEST_F(GliderTest, ADeadEnemyIgnoresLaterHitsAndStates)
{
    const eng::RefPtr<Glider> g = gliderOnScreen();
    hitTimes(g.get(), 4);
    ASSERT_EQ(g->getCharacterState(), kStateDead);
    // The log size is taken after the death, so any sound from the state changes or the late hit
    // would show in the difference.
    const int sounds = int(audio().events().size());
    const eng::Vec2 diedAt = g->getPosition();

    // Death is final: every request is ignored, including a second kStateDead, which could
    // otherwise score and drop again.
    for (CharacterStates s : {kStateTravelling, kStateIdle, kStateTakingDamage, kStateSpawning, kStateDead}) {
        g->changeState(s);
        EXPECT_EQ(g->getCharacterState(), kStateDead);
    }
    EXPECT_TRUE(g->isVisible()) << "kStateIdle would hide a living enemy";
    // Seven damage steps of 15 take 100 to -5, and the ignored kStateTakingDamage must not lower
    // it further.
    EXPECT_EQ(g->getCharacterHealth(), -5);
    const eng::RefPtr<ShuttleWeapon> late = hit(g.get());
    EXPECT_TRUE(inLevel(late.get())) << "a shot meeting a dead enemy flies on";
    EXPECT_EQ(int(audio().events().size()) - sounds, 1) << "only the shot's own launch sound";
    EXPECT_EQ(score(), 250);
    EXPECT_EQ(g->getPosition(), diedAt) << "it stops where it was hit";
}

TEST_F(GliderTest, DeathShowsPointsAndDropsWhereItDied)
{
    GameManager::sharedGameManager()->setShuttleFuel(21);
    GameManager::sharedGameManager()->setAutofire(true);
    const eng::RefPtr<Glider> g = gliderOnScreen();
    hitTimes(g.get(), 3);
    hit(g.get());
    ASSERT_EQ(g->getCharacterState(), kStateDead);
    const eng::Vec2 diedAt = g->getPosition();

    // With fuel at 21 and autofire on, every kill drops fuel unless C gives a 1UP.
    const std::vector<eng::Node*> drops = powerUps();
    ASSERT_EQ(drops.size(), 1u);
    auto* fuel = dynamic_cast<PowerUpFuel*>(drops[0]);
    ASSERT_TRUE(fuel) << "tag " << drops[0]->getTag();
    EXPECT_EQ(fuel->getTag(), 50200);
    EXPECT_EQ(fuel->getZOrder(), 10);
    EXPECT_EQ(fuel->getPosition(), diedAt);
    EXPECT_EQ(fuel->getCharacterHealth(), 80);
    EXPECT_EQ(fuel->getDisplayFrame(), eng::SpriteFrameCache::instance().getSpriteFrameByName("Power-Up-Fuel-0.png"));

    const std::vector<eng::Node*> points = pointsPictures();
    ASSERT_EQ(points.size(), 1u);
    auto* picture = dynamic_cast<eng::Sprite*>(points[0]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getDisplayFrame(), eng::SpriteFrameCache::instance().getSpriteFrameByName("Points-250.png"));
    // The picture has already begun to rise in the step of the kill, so y gets a wider tolerance
    // than x.
    EXPECT_NEAR(picture->getPosition().x, diedAt.x, 1e-3);
    EXPECT_NEAR(picture->getPosition().y, diedAt.y, 0.5) << "it rises from the death position";
}

TEST_F(GliderTest, RemovedAtTheEndOfItsDeathAnimationOrAfterTwoSeconds)
{
    const eng::RefPtr<Glider> quick = gliderOnScreen();
    // The death animation is replaced by one of known length, so the test does not depend on the
    // real one.
    quick->setDeathAnim(animationLasting(0.5f, "Glider-1.png").get());
    const eng::RefPtr<Glider> slow = glider(3, 50);
    // Fifty points apart, a shot placed on one glider does not touch the other.
    slow->setPosition(quick->getPosition() + eng::Vec2{0, 50});
    runSteps(1);
    slow->setDeathAnim(animationLasting(5.0f, "Glider-1.png").get());
    // Both take one hit in each of the four steps, so they die in the same step and share one
    // clock for the waits below.
    for (int i = 0; i < 4; ++i) {
        shotAt(quick->getPosition());
        shotAt(slow->getPosition());
        runSteps(1);
    }
    ASSERT_EQ(quick->getCharacterState(), kStateDead);
    ASSERT_EQ(slow->getCharacterState(), kStateDead);

    // The checks fall at 0.45 s and 0.55 s around the 0.5 s animation, then at 1.9 s and 2.0 s
    // around the timer. The 5 s animation of the slow glider is cut short.
    runSeconds(0.45);
    EXPECT_TRUE(inLevel(quick.get()));
    runSeconds(0.1);
    EXPECT_FALSE(inLevel(quick.get())) << "the animation ended first";
    runSeconds(1.35);
    EXPECT_TRUE(inLevel(slow.get()));
    runSeconds(0.1);
    EXPECT_FALSE(inLevel(slow.get())) << "the 2.0 s timer ended first";
}

TEST_F(GliderTest, LeavingTheScreenRemovesItWithoutScoreOrDrop)
{
    // Fuel this low would make a kill leave fuel, so an empty list shows that leaving is not
    // treated as a death.
    GameManager::sharedGameManager()->setShuttleFuel(10);
    const eng::RefPtr<Glider> g = glider(1, 50);
    const float bh = g->boundingBox().size.height;
    // From h + bh/2 + 10 down to -(bh/2 + 20) at 40 points per second.
    const double crossing = (screen.height + bh + 30) / 40.0;
    runSeconds(crossing - 0.1);
    EXPECT_TRUE(inLevel(g.get()));
    runSeconds(0.2);
    EXPECT_FALSE(inLevel(g.get()));
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(powerUps().empty());
    EXPECT_TRUE(pointsPictures().empty());
    // A glider that flew away must not keep the level from counting as cleared.
    EXPECT_TRUE(level->allCleared());
}

TEST_F(GliderTest, AnIdleGliderIsHiddenAndWaits)
{
    const eng::RefPtr<Glider> g = gliderOnScreen();
    // The path runs as an action of its own, apart from the state, so it is stopped first;
    // otherwise the position could not be expected to stay the same.
    g->stopAllActions();
    g->changeState(kStateIdle);
    const eng::Vec2 at = g->getPosition();
    runSteps(30);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(g->getCharacterState(), kStateIdle);
    EXPECT_EQ(g->getPosition(), at);
}

} // namespace
