// The diagonal zigzag that Splish, TickTock and Brainstorm share: each class
// starts at its own distance beyond the edge, then sways 25 points to either
// side while advancing 25 points a second. Splish is the plain enemy on it.
#include "enemies/EnemyWorld.h"

#include "enemies/Brainstorm.h"
#include "enemies/Splish.h"
#include "enemies/TickTock.h"
#include "player/PowerUpFuel.h"

#include <string>

namespace {

// One row holds what differs between the classes, so the tests can loop over the table. A further
// class on this path needs only a row here.
struct ZigzagKind {
    const char* name;
    // The common base type lets one pointer type serve for unrelated enemy classes, at the price
    // that isArmed() and isVulnerable() cannot be reached through it.
    eng::RefPtr<GameCharacter> (*create)();
    const char* picture;
    int tag;
    // Points beyond the edge past half the box: top, bottom, left, right.
    float margins[4];
    GameObjectType kind;
    int health;
    int score;
};

// Converts the pointer to the base type, which gives the create functions one signature that fits
// the table.
template <class T> eng::RefPtr<GameCharacter> createAs() { return T::create(); }

// The gaps are not uniform: TickTock has 10 extra points on the left only, Brainstorm none, Splish
// 10 on each side.
const ZigzagKind kKinds[] = {
    {"Splish", &createAs<Splish>, "Splish-Travel-1.png", 12300, {10, 10, 10, 10}, kObjectTypeSplish, 100, 150},
    {"TickTock", &createAs<TickTock>, "TickTock-Travel-1.png", 11500, {0, 0, 10, 0}, kObjectTypeTickTock, 100, 150},
    {"Brainstorm",
     &createAs<Brainstorm>,
     "Brainstorm-Travel-1.png",
     11600,
     {0, 0, 0, 0},
     kObjectTypeBrainstorm,
     200,
     300},
};

// C and D for the edges 1 to 4 (down, up, right, left).
const eng::Vec2 kMoves[4][2] = {
    {{25, -25}, {-25, -25}},
    {{-25, 25}, {25, 25}},
    {{25, 25}, {25, -25}},
    {{-25, -25}, {-25, 25}},
};

class ZigzagTest : public EnemyWorld {
  protected:
    // The picture and both tags are set before the spawning state, because the start depends on
    // the box size, the edge and the offset. A missing picture gives null, which the caller
    // asserts on.
    eng::RefPtr<GameCharacter> zigzag(const ZigzagKind& k, int positionTag, int offsetTag)
    {
        eng::RefPtr<GameCharacter> enemy = k.create();
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(k.picture);
        if (!enemy || !frame) return nullptr;
        enemy->setTexture(frame->getTexture());
        enemy->setDisplayFrame(frame);
        enemy->setPositionTag(positionTag);
        enemy->setOffsetTag(offsetTag);
        enemy->changeState(kStateSpawning);
        level->addChild(enemy.get(), 10, k.tag);
        return enemy;
    }
};

TEST_F(ZigzagTest, EachClassStartsAtItsOwnGapAndSwaysAlongTheDiagonal)
{
    for (const ZigzagKind& k : kKinds) {
        for (int edge = 1; edge <= 4; ++edge) {
            SCOPED_TRACE(std::string(k.name) + " edge " + std::to_string(edge));
            // Offset 30 stands for 0.3 of the width on the top and bottom edges, and of the height
            // on the left and right.
            const eng::RefPtr<GameCharacter> e = zigzag(k, edge, 30);
            ASSERT_TRUE(e);
            const float bw = e->boundingBox().size.width;
            const float bh = e->boundingBox().size.height;
            const float m = k.margins[edge - 1];
            const eng::Vec2 starts[] = {
                {0.3f * screen.width, screen.height + bh / 2 + m},
                {0.3f * screen.width, -bh / 2 - m},
                {-bw / 2 - m, 0.3f * screen.height},
                {screen.width + bw / 2 + m, 0.3f * screen.height},
            };
            // Edges count from 1 and the arrays from 0. For TickTock on edge 3 this picks x = -bw
            // / 2 - 10 and y = 0.3 of the height.
            const eng::Vec2 start = starts[edge - 1];
            EXPECT_NEAR(e->getPosition().x, start.x, 1e-3);
            EXPECT_NEAR(e->getPosition().y, start.y, 1e-3);
            EXPECT_FLOAT_EQ(e->getRotation(), 0);
            EXPECT_EQ(e->getCharacterState(), kStateSpawning);

            runSteps(1);
            EXPECT_EQ(e->getCharacterState(), kStateTravelling);
            EXPECT_TRUE(e->isVisible());
            runSteps(60);
            // From the left edge the first second adds (25, 25) and the next (25, -25), so after
            // both it is 50 points further in at its old height. The tolerance of 0.5 absorbs one
            // step of motion, 25 / 60 or about 0.42 points.
            const eng::Vec2 afterC = start + kMoves[edge - 1][0];
            EXPECT_NEAR(e->getPosition().x, afterC.x, 0.5);
            EXPECT_NEAR(e->getPosition().y, afterC.y, 0.5);
            runSteps(60);
            const eng::Vec2 afterD = afterC + kMoves[edge - 1][1];
            EXPECT_NEAR(e->getPosition().x, afterD.x, 0.5);
            EXPECT_NEAR(e->getPosition().y, afterD.y, 0.5);
            // Removed so that the next enemy starts in a level without this one.
            level->removeChild(e.get(), true);
        }
    }
}

TEST_F(ZigzagTest, InitialNumbers)
{
    for (const ZigzagKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // Never spawned or added to the level, so the values read are those that creation alone
        // sets.
        const eng::RefPtr<GameCharacter> e = k.create();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->getGameObjectTypeValue(), k.kind);
        EXPECT_EQ(e->getCharacterHealth(), k.health);
        EXPECT_EQ(e->getDamagePower(), 25);
        EXPECT_EQ(e->getCharacterScoreValue(), k.score);
    }
    // Both flags must start out true, or the first shot at a new enemy would be refused.
    EXPECT_TRUE(TickTock::create()->isArmed());
    EXPECT_TRUE(Brainstorm::create()->isVulnerable());
}

TEST_F(ZigzagTest, ASplishDiesOnItsFourthHitAndMayDropAPowerUp)
{
    // With fuel this low every kill with the drop rule drops fuel (or a 1UP).
    GameManager::sharedGameManager()->setShuttleFuel(10);
    // Set together with the low fuel so that the drop can be checked for its exact type below.
    GameManager::sharedGameManager()->setAutofire(true);
    const eng::RefPtr<Splish> s = release<Splish>("Splish-Travel-1.png", 12300, 3, 50);
    runSteps(1 + 120);
    // Each hit takes 30 from 100; the third leaves 10, so the fourth is the one that kills.
    for (int health : {70, 40, 10}) {
        hit(s.get());
        EXPECT_EQ(s->getCharacterHealth(), health);
        EXPECT_EQ(s->getCharacterState(), kStateTakingDamage);
    }
    const eng::RefPtr<ShuttleWeapon> last = hit(s.get());
    EXPECT_FALSE(inLevel(last.get()));
    ASSERT_EQ(s->getCharacterState(), kStateDead);
    EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), 7);
    EXPECT_EQ(playCount("SFX_EXPLOSION_1"), 1);
    EXPECT_EQ(score(), 150);
    const std::vector<eng::Node*> drops = powerUps();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_TRUE(dynamic_cast<PowerUpFuel*>(drops[0]));
    // The comparison is exact, so the drop must appear where the enemy died and neither may have
    // moved since.
    EXPECT_EQ(drops[0]->getPosition(), s->getPosition());
    EXPECT_EQ(pointsPictures().size(), 1u);
}

TEST_F(ZigzagTest, ASplishNeverHitLeavesTheFieldWithoutScore)
{
    const eng::RefPtr<Splish> s = release<Splish>("Splish-Travel-1.png", 12300, 4, 50);
    // Across the field at 25 points a second, well within its 20 s path.
    const double crossing = (screen.width + s->boundingBox().size.width + 30) / 25.0;
    // The checks lie 0.2 s either side of the computed moment, which allows an error of 5 points
    // in the distance.
    runSeconds(crossing - 0.2);
    EXPECT_TRUE(inLevel(s.get()));
    runSeconds(0.4);
    EXPECT_FALSE(inLevel(s.get()));
    EXPECT_EQ(score(), 0);
    // An enemy that gets away must not keep the level from counting as cleared.
    EXPECT_TRUE(level->allCleared());
}

} // namespace
