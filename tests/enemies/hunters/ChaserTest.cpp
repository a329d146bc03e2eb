// KillDrill and Shard: they enter from an edge and hunt the ship at 50
// points per second, re-aiming every 0.125 s; four shots or one touch of the
// ship destroy them, and they drop nothing.
#include "enemies/EnemyWorld.h"

#include "enemies/KillDrill.h"
#include "enemies/Shard.h"
#include "player/Shuttle.h"

#include <cmath>
#include <optional>

namespace {

// A stand-in ship whose place and state the test sets: the chasers only read
// those, and it never moves or takes damage by itself.
class Decoy : public GameCharacter {
  public:
    static eng::RefPtr<Decoy> create() { return eng::createWithInit<Decoy>(); }
};

struct ChaserKind {
    const char* name;
    eng::RefPtr<ChasingEnemy> (*create)();
    const char* picture;
    int tag;
    GameObjectType kind;
    int score;
};

template <class T> eng::RefPtr<ChasingEnemy> createAs() { return T::create(); }

const ChaserKind kKinds[] = {
    {"KillDrill", &createAs<KillDrill>, "KillDrill-Travel-1.png", 11300, kObjectTypeKillDrill, 250},
    {"Shard", &createAs<Shard>, "Shard-Travel-1.png", 12100, kObjectTypeShard, 300},
};

class ChaserTest : public EnemyWorld {
  protected:
    // The creator's protocol for either class.
    eng::RefPtr<ChasingEnemy> chaser(const ChaserKind& k, int positionTag, int offsetTag)
    {
        eng::RefPtr<ChasingEnemy> enemy = k.create();
        if (!enemy) return nullptr;
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(k.picture);
        if (!frame) return nullptr;
        enemy->setTexture(frame->getTexture());
        enemy->setDisplayFrame(frame);
        enemy->setPositionTag(positionTag);
        enemy->setOffsetTag(offsetTag);
        enemy->setPlayEvents(level->getPlayEvents());
        enemy->changeState(kStateSpawning);
        level->addChild(enemy.get(), 10, k.tag);
        return enemy;
    }
    eng::RefPtr<ChasingEnemy> drill(int positionTag = 3, int offsetTag = 50)
    {
        return chaser(kKinds[0], positionTag, offsetTag);
    }

    Decoy* decoyAt(eng::Vec2 position, CharacterStates state = kStateIdle)
    {
        eng::RefPtr<Decoy> ship = Decoy::create();
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("Shard-Travel-1.png");
        if (!ship || !frame) return nullptr;
        ship->setTexture(frame->getTexture());
        ship->setDisplayFrame(frame);
        ship->setPosition(position);
        ship->setCharacterState(state);
        level->addChild(ship.get(), 10, 0);
        return ship.get();
    }

    static float distance(eng::Vec2 a, eng::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

TEST_F(ChaserTest, EachClassStartsBeyondItsEdgeWithItsNumbers)
{
    for (const ChaserKind& k : kKinds) {
        const eng::RefPtr<ChasingEnemy> probe = chaser(k, 1, 40);
        ASSERT_TRUE(probe) << k.name;
        const float bw = probe->boundingBox().size.width;
        const float bh = probe->boundingBox().size.height;
        const float w = screen.width;
        const float h = screen.height;
        const bool drill = k.kind == kObjectTypeKillDrill;
        // Starts for the top, bottom, left and right edges, offset 40.
        const eng::Vec2 starts[] = {
            drill ? eng::Vec2{0.4f * w, h + bh + 10} : eng::Vec2{0.4f * w, h + bh / 2 + 10},
            drill ? eng::Vec2{0.4f * w - 10, -bh / 2} : eng::Vec2{0.4f * w - 10, 0},
            drill ? eng::Vec2{-bw / 2 - 10, 0.4f * h} : eng::Vec2{-10, 0.4f * h},
            drill ? eng::Vec2{w + bw + 10, 0.4f * h} : eng::Vec2{w + bw / 2 + 10, 0.4f * h},
        };
        for (int edge = 1; edge <= 4; ++edge) {
            SCOPED_TRACE(std::string(k.name) + " edge " + std::to_string(edge));
            const eng::RefPtr<ChasingEnemy> e = chaser(k, edge, 40);
            const eng::Vec2 expected = starts[edge - 1];
            EXPECT_NEAR(e->getPosition().x, expected.x, 1e-3);
            EXPECT_NEAR(e->getPosition().y, expected.y, 1e-3);
            EXPECT_FLOAT_EQ(e->getRotation(), 0) << "placement sets no rotation";
            EXPECT_EQ(e->numberOfRunningActions(), 0u) << "and builds no path";
            EXPECT_EQ(e->getCharacterState(), kStateSpawning);
            runSteps(1);
            EXPECT_TRUE(inLevel(e.get())) << "not removed before it has entered";
            EXPECT_EQ(e->getCharacterState(), kStateTravelling);
        }
        EXPECT_EQ(probe->getGameObjectTypeValue(), k.kind);
        EXPECT_EQ(probe->getCharacterHealth(), 100);
        EXPECT_EQ(probe->getDamagePower(), 30);
        EXPECT_EQ(probe->getCharacterScoreValue(), k.score);
        EXPECT_EQ(probe->getPixelSpeed(), 50);
    }
}

TEST(ChaserAim, TurnsAPictureFacingDownTowardsTheTarget)
{
    struct Case {
        eng::Vec2 towards;
        float rotation;
    };
    const Case cases[] = {
        {{0, 100}, -180}, // straight above
        {{0, -100}, 0},   // straight below
        {{100, 0}, -90},  // straight to the right
        {{-100, 0}, 90},  // straight to the left
        {{100, 100}, -135}, {{-100, 100}, 135}, {{-100, -100}, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.towards.x << ", " << c.towards.y);
        const std::optional<float> r = ChasingEnemy::aimRotation(c.towards);
        ASSERT_TRUE(r);
        EXPECT_NEAR(*r, c.rotation, 1e-3);
    }
    EXPECT_FALSE(ChasingEnemy::aimRotation({0, 0})) << "no aim on the target's own spot";
}

TEST_F(ChaserTest, ItHuntsTheShipAtFiftyPointsASecondAndFollowsItsMoves)
{
    for (const ChaserKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Decoy* ship = decoyAt({300, screen.height / 2});
        const eng::RefPtr<ChasingEnemy> e = chaser(k, 3, 50);
        const eng::Vec2 start = e->getPosition();
        runSteps(1);
        EXPECT_EQ(e->getCharacterState(), kStateTravelling);
        EXPECT_TRUE(e->isVisible());
        // The first aim comes 0.125 s after it starts travelling; one second
        // later it has covered up to 50 points towards the ship (each new aim
        // starts moving on the step after it) and turned to face it (each aim
        // turns half-way before the next one restarts the turn).
        runSeconds(0.125 + 1.0);
        EXPECT_GT(distance(e->getPosition(), start), 40);
        EXPECT_LE(distance(e->getPosition(), start), 50.5);
        EXPECT_NEAR(e->getPosition().y, start.y, 1e-3);
        EXPECT_NEAR(e->getRotation(), -90, 2.0);

        // The ship jumps straight above the chaser: the running aim goes on for
        // up to 0.125 s, then it turns and heads up towards the ship.
        const eng::Vec2 turnAt = e->getPosition();
        ship->setPosition({turnAt.x, screen.height - 20});
        runSeconds(1);
        EXPECT_NEAR(e->getRotation(), -180, 5.0);
        EXPECT_GT(e->getPosition().y, turnAt.y + 35);
        EXPECT_NEAR(e->getPosition().x, turnAt.x, 4.0);
        level->removeChild(e.get(), true);
        level->removeChild(ship, true);
    }
}

// Re-aiming every 0.125 s must not cost motion: a move restarted at each
// aim first advanced on the next step, one step in 7.5 stood still and the
// chase closed in at about 40 points a second.
TEST_F(ChaserTest, OverAWholeChaseItClosesInAtFiftyPointsASecondAndMovesOnEveryStep)
{
    for (const ChaserKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Decoy* ship = decoyAt({screen.width - 60, screen.height / 2 + 30});
        const eng::RefPtr<ChasingEnemy> e = chaser(k, 3, 50);
        runSteps(1);
        // Until the first aim sets it moving.
        eng::Vec2 last = e->getPosition();
        for (int i = 0; i < 60 && e->getPosition() == last; ++i)
            runSteps(1);
        const eng::Vec2 start = last;
        const float startDistance = distance(start, ship->getPosition());
        ASSERT_GT(startDistance, 150);
        int steps = 0, still = 0;
        last = e->getPosition();
        steps = 1;
        while (e->getCharacterState() != kStateDead && steps < 60 * 20) {
            runSteps(1);
            if (e->getCharacterState() == kStateDead) break;
            still += e->getPosition() == last ? 1 : 0;
            last = e->getPosition();
            ++steps;
        }
        ASSERT_EQ(e->getCharacterState(), kStateDead) << "the chase never reached the ship";
        EXPECT_EQ(still, 0) << "steps without motion";
        const float closed = startDistance - distance(last, ship->getPosition());
        EXPECT_NEAR(closed / (float(steps) / 60.0f), 50.0f, 0.5f) << "mean approach over " << steps << " steps";
        level->removeChild(e.get(), true);
        level->removeChild(ship, true);
    }
}

TEST_F(ChaserTest, WhileTheShipCannotBeChasedItCoastsToItsLastPlaceAndWaits)
{
    for (CharacterStates down : {kStateDead, kStateSpawning, kStateOutOfFuel}) {
        SCOPED_TRACE(down);
        const eng::Vec2 lastSeen{120, screen.height / 2};
        Decoy* ship = decoyAt(lastSeen);
        const eng::RefPtr<ChasingEnemy> e = drill();
        runSteps(1);
        runSeconds(0.5);
        // The ship goes down and reappears elsewhere, still not chaseable.
        ship->setCharacterState(down);
        ship->setPosition({screen.width - 40, 40});
        runSeconds(6);
        EXPECT_NEAR(e->getPosition().x, lastSeen.x, 1e-3);
        EXPECT_NEAR(e->getPosition().y, lastSeen.y, 1e-3);
        EXPECT_EQ(e->getCharacterState(), kStateTravelling);
        EXPECT_TRUE(inLevel(e.get())) << "waiting, not removed";

        ship->setCharacterState(kStateIdle);
        runSeconds(0.125 + 1.0);
        EXPECT_LT(distance(e->getPosition(), ship->getPosition()), distance(lastSeen, ship->getPosition()) - 40)
            << "the chase resumes once the ship is back";
        level->removeChild(e.get(), true);
        level->removeChild(ship, true);
    }
}

TEST_F(ChaserTest, AShipBeyondTheFieldIsNotChased)
{
    Decoy* ship = decoyAt({-5, screen.height / 2});
    const eng::RefPtr<ChasingEnemy> e = drill(1, 50);
    const eng::Vec2 start = e->getPosition();
    runSteps(1 + 60);
    EXPECT_EQ(e->getPosition(), start);
    ship->setPosition({screen.width / 2, screen.height + 1});
    runSeconds(1);
    EXPECT_EQ(e->getPosition(), start);
}

TEST_F(ChaserTest, FourShotsDestroyItWithScoreAndPointsButNoDrop)
{
    // Fuel this low makes every kill of an enemy with the drop rule drop fuel.
    GameManager::sharedGameManager()->setShuttleFuel(10);
    for (const ChaserKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const long long before = score();
        const eng::RefPtr<ChasingEnemy> e = chaser(k, 3, 50);
        runSteps(1);
        // With no ship to chase it stays where it is put.
        e->setPosition({100, 90});
        const int expectedHealth[] = {70, 40, 10};
        for (int health : expectedHealth) {
            const eng::RefPtr<ShuttleWeapon> shot = hit(e.get());
            EXPECT_FALSE(inLevel(shot.get()));
            EXPECT_EQ(e->getCharacterHealth(), health);
            EXPECT_EQ(e->getCharacterState(), kStateTakingDamage);
        }
        EXPECT_TRUE(e->isScheduled(&ChasingEnemy::updatePosition)) << "the chase goes on while hit";
        hit(e.get());
        EXPECT_EQ(e->getCharacterState(), kStateDead);
        EXPECT_FALSE(e->isScheduled(&ChasingEnemy::updatePosition));
        EXPECT_EQ(score() - before, k.score);
        EXPECT_TRUE(powerUps().empty());
    }
    EXPECT_EQ(pointsPictures().size(), 2u);
    EXPECT_EQ(playCount("SFX_EXPLOSION_1"), 2);
}

TEST_F(ChaserTest, TouchingTheShipDestroysItAtOnce)
{
    const eng::RefPtr<ChasingEnemy> e = drill();
    runSteps(1);
    e->setPosition({100, 100});
    decoyAt({100, 100});
    runSteps(1);
    EXPECT_EQ(e->getCharacterState(), kStateDead);
    EXPECT_EQ(e->getCharacterHealth(), -15) << "health 0, then one damage step";
    EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), 1);
    EXPECT_EQ(playCount("SFX_EXPLOSION_1"), 1);
    EXPECT_EQ(score(), 250);
    EXPECT_EQ(pointsPictures().size(), 1u);
    EXPECT_TRUE(powerUps().empty());
}

TEST_F(ChaserTest, OnceInTheFieldItIsRemovedBeyondAnEdgeWithoutScore)
{
    const eng::RefPtr<ChasingEnemy> e = drill(1, 50);
    runSteps(1);
    EXPECT_FALSE(e->hasEntered()) << "the drill's start above the field lies beyond the margin";
    EXPECT_TRUE(inLevel(e.get()));
    e->setPosition({screen.width / 2, screen.height - 20});
    runSteps(1);
    EXPECT_TRUE(e->hasEntered());
    e->setPosition({screen.width / 2, -40});
    runSteps(1);
    EXPECT_FALSE(inLevel(e.get()));
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(pointsPictures().empty());
}

TEST_F(ChaserTest, AnIdleChaserStaysVisible)
{
    const eng::RefPtr<ChasingEnemy> e = drill();
    runSteps(1);
    e->changeState(kStateIdle);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->getCharacterState(), kStateIdle);
}

class ChaserAndShipTest : public ChaserTest {
  protected:
    bool keepShip() const override { return true; }
};

TEST_F(ChaserAndShipTest, ABlinkingShipStillDestroysTheDrillAndLosesNothing)
{
    // The ship flies in 3.0 s after the level starts and blinks, invulnerable,
    // for the next 3 s.
    runSeconds(5);
    auto* ship = dynamic_cast<Shuttle*>(level->getChildByTag(0));
    ASSERT_TRUE(ship);
    ASSERT_EQ(ship->getCharacterState(), kStateInvincible);
    const int shields = GameManager::sharedGameManager()->getShuttleShields();
    const eng::RefPtr<ChasingEnemy> e = drill();
    runSteps(1);
    e->setPosition(ship->getPosition());
    // The pixel test sees the ship only on the frames of its blink that show it.
    int steps = 0;
    while (e->getCharacterState() != kStateDead && steps < 20) {
        runSteps(1);
        ++steps;
    }
    EXPECT_EQ(e->getCharacterState(), kStateDead);
    EXPECT_EQ(ship->getCharacterState(), kStateInvincible);
    EXPECT_EQ(playCount("SFX_EXPLOSION_1"), 1);
    EXPECT_EQ(score(), 250);
    runSteps(10);
    EXPECT_EQ(GameManager::sharedGameManager()->getShuttleShields(), shields);
}

} // namespace
