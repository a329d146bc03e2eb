/*
 * Checks what the scene observer tells the pilot about a level. An object's kind comes from its
 * tag and type alone, while its velocity comes from comparing one look with the look before, so an
 * observer has to be kept from frame to frame. Fuel and the boss gauge are read from the shared
 * game manager. Whether a boss is shut is judged by the picture it displays at that moment.
 */
#include "autopilot/SceneObserver.h"

#include "bosses/ShellShock.h"
#include "level/GameLevel.h"
#include "manager/GameManager.h"
#include "objects/GameCharacter.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

namespace {

class SceneObserverTest : public GameTestFixture {
  protected:
    // The returned pointer owns nothing: the level's child list keeps the object alive once the
    // local reference is gone, so it is valid only while the object stays in the level.
    GameCharacter* addObject(GameLevel& level, int tag, GameObjectType type, eng::Vec2 position)
    {
        eng::RefPtr<GameCharacter> object = eng::createWithInit<GameCharacter>();
        object->setGameObjectTypeValue(type);
        // The sides differ so that the measures can be told apart: 20 x 10 gives a half size of
        // (10, 5) and a radius of 10, half the longer side.
        object->setContentSize({20, 10});
        object->setPosition(position);
        level.addChild(object.get(), 10, tag);
        return object.get();
    }
};

TEST_F(SceneObserverTest, KnowsWhatEachObjectIsToThePilot)
{
    struct Case {
        int tag;
        GameObjectType type;
        // Empty for objects that the pilot is not told about.
        std::optional<SeenKind> kind;
    };
    // Neither number settles the kind alone. Tag 50200 is fuel or another power-up depending on
    // the type, and the default type is a hostile shot under tag 11410 but nothing under 50000.
    const Case cases[] = {
        {11001, kObjectTypeScout, SeenKind::Enemy},
        {11200, kObjectTypeBubbleBug, SeenKind::Enemy},
        {11410, kObjectTypeDefault, SeenKind::HostileShot},
        {10500, kObjectTypeInsectidroid, SeenKind::Boss},
        {10500, kObjectTypeShellShock, SeenKind::Boss},
        {50101, kObjectTypeAstronaut, SeenKind::Astronaut},
        {50200, kObjectTypePowerUpFuel, SeenKind::FuelPowerUp},
        {50200, kObjectTypePowerUpShields, SeenKind::PowerUp},
        {50200, kObjectTypePowerUp1UP, SeenKind::PowerUp},
        {30000, kObjectTypeShuttleWeapon, std::nullopt},
        {50000, kObjectTypeDefault, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << " type " << c.type);
        eng::RefPtr<GameCharacter> object = eng::createWithInit<GameCharacter>();
        object->setTag(c.tag);
        object->setGameObjectTypeValue(c.type);
        EXPECT_EQ(SceneObserver::kindOf(*object), c.kind);
    }
}

TEST_F(SceneObserverTest, MeasuresMotionBetweenFramesAndReadsTheGauges)
{
    eng::RefPtr<GameLevel> level = GameLevel::create();
    ASSERT_TRUE(level);
    GameCharacter* scout = addObject(*level, 11001, kObjectTypeScout, {100, 50});
    GameCharacter* hidden = addObject(*level, 11002, kObjectTypeScout, {10, 10});
    hidden->setVisible(false);
    GameManager::sharedGameManager()->setShuttleFuel(42);
    GameManager::sharedGameManager()->setShowBossLife(true);
    GameManager::sharedGameManager()->setBossLife(7);

    // One observer serves all three looks, since each velocity is measured against the look before
    // it.
    SceneObserver observer;
    PilotView first = observer.look(*level);
    ASSERT_EQ(first.objects.size(), 1u) << "a hidden object is not seen";
    EXPECT_EQ(first.objects[0].velocity, (eng::Vec2{0, 0})) << "no motion from a single frame";
    EXPECT_FLOAT_EQ(first.objects[0].radius, 10);
    EXPECT_EQ(first.objects[0].halfSize, (eng::Vec2{10, 5}));
    EXPECT_EQ(first.fuel, 42);
    EXPECT_TRUE(first.bossGaugeShown);
    EXPECT_EQ(first.bossGauge, 7);

    // From (100, 50) to (103, 48) is a motion of (3, -2), in points per look and not per second.
    scout->setPosition({103, 48});
    PilotView second = observer.look(*level);
    ASSERT_EQ(second.objects.size(), 1u);
    EXPECT_FLOAT_EQ(second.objects[0].velocity.x, 3);
    EXPECT_FLOAT_EQ(second.objects[0].velocity.y, -2);

    // From (103, 48) this is 197 points across and 122 up, too far for one frame, so the velocity
    // falls back to zero.
    scout->setPosition({300, 170}); // a jump: another object in the same place, not motion
    EXPECT_EQ(observer.look(*level).objects[0].velocity, (eng::Vec2{0, 0}));
}

// The boss that opens up is shut in every picture but its open face (the
// last frame of its opening) and its hit flash.
TEST_F(SceneObserverTest, ReadsWhetherABossThatOpensUpShowsItsOpenFace)
{
    eng::RefPtr<ShellShock> boss = ShellShock::create();
    ASSERT_TRUE(boss);
    ASSERT_NE(boss->getDisarmAnim(), nullptr);
    ASSERT_NE(boss->getHitAnim(), nullptr);
    ASSERT_NE(boss->getTravelAnim(), nullptr);
    EXPECT_TRUE(SceneObserver::opensUp(*boss));
    struct Case {
        const char* name;
        eng::SpriteFrame* frame;
        bool shut;
    };
    // The first and last frames of the same opening animation give different answers, so knowing
    // which animation runs would not be enough.
    const Case cases[] = {
        {"travelling", boss->getTravelAnim()->getFrames().front().get(), true},
        {"starting to open", boss->getDisarmAnim()->getFrames().front().get(), true},
        {"open", boss->getDisarmAnim()->getFrames().back().get(), false},
        {"hit", boss->getHitAnim()->getFrames().front().get(), false},
        {"closing", boss->getArmAnim()->getFrames().front().get(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame is set directly and no animation runs, which leaves the displayed picture as
        // the only thing that changes between cases.
        boss->setDisplayFrame(c.frame);
        EXPECT_EQ(SceneObserver::showsShutFace(*boss), c.shut);
    }
    eng::RefPtr<GameCharacter> other = eng::createWithInit<GameCharacter>();
    EXPECT_FALSE(SceneObserver::opensUp(*other));
    // False here does not mean an open face: a character that never opens up also gives false, so
    // the answer only counts together with opensUp.
    EXPECT_FALSE(SceneObserver::showsShutFace(*other));
}

} // namespace
