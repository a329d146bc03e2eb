#include "enemies/EnemyWorld.h"

#include "enemies/EnemyHits.h"

#include <optional>

namespace {

// An enemy that only runs the shared hit test and notes the shots that hit
// it; its first hit can send it elsewhere, as a hit that pushes an enemy
// would.
class HitRecorder : public GameCharacter {
  public:
    static eng::RefPtr<HitRecorder> create() { return eng::createWithInit<HitRecorder>(); }
    void updateStateWithDeltaTime(float, const GameObjectList& objects) override
    {
        EnemyHits::testHits(*this, objects, [this](GameCharacter&, GameCharacter& shot) {
            hits.push_back(&shot);
            if (jumpTo) setPosition(*jumpTo);
            jumpTo.reset();
        });
    }
    std::vector<const GameCharacter*> hits;
    std::optional<eng::Vec2> jumpTo;
};

class EnemyHitsTest : public EnemyWorld {};

// Shots a and c lie on the enemy, b and d where its first hit may send it,
// and a crowd of others far off.
// The hits follow the level's list, and after a hit that moves the enemy
// the shots further on are tested against its new box, never the earlier
// ones: exactly what a walk over the whole list does.
TEST_F(EnemyHitsTest, HitsFollowTheListAndTheBoxAfterEachHit)
{
    const eng::Vec2 here{100, 100}, there{200, 100};
    struct Case {
        const char* name;
        std::optional<eng::Vec2> jumpTo;
        std::vector<int> hitShots; // indices into {a, b, c, d}
    };
    const Case cases[] = {
        {"stays put", std::nullopt, {0, 2}},
        {"sent to the other shots", there, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RefPtr<HitRecorder> enemy = HitRecorder::create();
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("Shuttle-Weapon-1.png");
        ASSERT_NE(frame, nullptr);
        enemy->setTexture(frame->getTexture());
        enemy->setDisplayFrame(frame);
        enemy->setPosition(here);
        enemy->jumpTo = c.jumpTo;
        level->addChild(enemy.get(), 10, 11000);
        const eng::RefPtr<ShuttleWeapon> shots[] = {shotAt(here), shotAt(there), shotAt(here), shotAt(there)};
        // Enough shots far off that the level bins them instead of testing each.
        std::vector<eng::RefPtr<ShuttleWeapon>> crowd;
        for (int i = 0; i < 40; ++i)
            crowd.push_back(shotAt({20, 20 + float(i)}));
        runSteps(1);
        std::vector<const GameCharacter*> expected;
        for (int i : c.hitShots)
            expected.push_back(shots[i].get());
        EXPECT_EQ(enemy->hits, expected);
        enemy->removeFromParent();
        for (const eng::RefPtr<ShuttleWeapon>& shot : shots)
            shot->removeFromParent();
        for (const eng::RefPtr<ShuttleWeapon>& shot : crowd)
            shot->removeFromParent();
    }
}

} // namespace
