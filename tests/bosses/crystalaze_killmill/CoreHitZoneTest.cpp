// Both bosses can be hurt only through the small box below the body; a shot
// anywhere else on them is turned away and used up.
#include "MinionBossWorld.h"

#include "bosses/Crystalaze.h"
#include "bosses/KillMill.h"

namespace {

class CoreHitZoneTest : public MinionBossWorld {};

struct ZoneCase {
    const char* name;
    eng::Vec2 offset; // from the boss's position
    bool damages;
};

// The box spans x - 14 .. x + 4 and y - 36 .. y - 16.
const ZoneCase kZones[] = {
    {"box centre", {-5, -26}, true},       {"box left part", {-11, -22}, true},
    {"centre of the body", {0, 0}, false}, {"body right of the box", {12, -8}, false},
    {"above the box", {-5, 12}, false},
};

TEST_F(CoreHitZoneTest, OnlyTheBoxBelowTheBodyHurts)
{
    const auto check = [&](GameCharacter* b) {
        for (const ZoneCase& c : kZones) {
            SCOPED_TRACE(c.name);
            setBossLife(60);
            const int denied = playCount("SFX_WEAPON_DENIED");
            const int damage = playCount("SFX_ENEMY_DAMAGE");
            EXPECT_TRUE(strike(b, c.offset)) << "denied or not, the shot is used up";
            EXPECT_EQ(bossLife(), c.damages ? 58 : 60);
            EXPECT_EQ(playCount("SFX_WEAPON_DENIED"), denied + (c.damages ? 0 : 1));
            EXPECT_EQ(playCount("SFX_ENEMY_DAMAGE"), damage + (c.damages ? 1 : 0));
        }
    };
    {
        SCOPED_TRACE("Crystalaze");
        const eng::RefPtr<Crystalaze> b = fightingBoss<Crystalaze>("Crystalaze-Travel-1.png", 10500);
        check(b.get());
    }
    TearDown();
    SetUp();
    {
        SCOPED_TRACE("KillMill");
        const eng::RefPtr<KillMill> b = fightingBoss<KillMill>("KillMill-Travel-1.png", 10600);
        check(b.get());
    }
}

TEST_F(CoreHitZoneTest, FiftyHitsInTheBoxKill)
{
    const eng::RefPtr<KillMill> b = fightingBoss<KillMill>("KillMill-Travel-1.png", 10600);
    ASSERT_EQ(bossLife(), 100);
    strikeTimes(b.get(), 49, {-5, -26});
    EXPECT_EQ(bossLife(), 2);
    EXPECT_NE(b->getCharacterState(), kStateDead);
    strike(b.get(), {-5, -26});
    EXPECT_EQ(b->getCharacterState(), kStateDead);
    EXPECT_EQ(score(), 10000);
}

} // namespace
