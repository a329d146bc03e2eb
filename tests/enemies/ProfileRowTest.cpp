// Enemy's one state machine takes everything it does from the enemy's
// profile row: an enemy made of nothing but a row and a placement must hit,
// sound, die, drop and animate as its row says.
#include "EnemyWorld.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyPlacement.h"
#include "enemies/EnemyStates.h"
#include "render/SpriteFrame.h"

#include <cmath>
#include <set>

namespace {

// Stands at the centre of the field for 60 s; the travel animation goes into
// that path only when the row plays it along the move.
class RowOnlyEnemy : public Enemy {
  public:
    // A null row is accepted here and turned down later by init, so the missing row can be tested
    // without a crash.
    explicit RowOnlyEnemy(const EnemyProfile* row) : Enemy(row) {}

    void placeOnScreen() override
    {
        // One move of no distance keeps the enemy in place, so shots aimed at it always meet it
        // and only its picture changes.
        static constexpr eng::Vec2 kStill[] = {{0, 0}};
        setPosition({screenSize.width / 2, screenSize.height / 2});
        setTravelSequence(EnemyPlacement::travelPath(kStill, 60, 1.0f, animationAlongMove()).get());
    }

    // Set by a test once the enemy is travelling; the state machine sees it through acceptsHit.
    bool refusing = false;

  protected:
    // Answering false sends the hit down the refusal branch: no damage, the denied sound, and the
    // shot still used up.
    bool acceptsHit() override { return !refusing; }
};

// Health 60 is a multiple of the damage step of 15, so repeated hits pass exactly through zero.
// Tests copy this row and change one field, which ties any difference in behaviour to that field.
constexpr EnemyProfile kBaseRow{kObjectTypeGlider,
                                60,
                                5,
                                250,
                                0,
                                "glider",
                                "SFX_GLASS_BREAK",
                                "SFX_EXPLOSION_1",
                                HitRule::kDoubleDamage,
                                DeathDrop::kPowerUpByChance,
                                TravelAnimation::kOnceAlongMove,
                                true};

// Works on a copy, so the base row stays as it is for the other tests.
constexpr EnemyProfile withTravel(TravelAnimation travel)
{
    EnemyProfile row = kBaseRow;
    row.travel = travel;
    return row;
}

class ProfileRowTest : public EnemyWorld {
  protected:
    // Follows the creator's order of picture, spawning state and then adding to the level. The
    // shared release helper cannot be used, since it calls a create function without arguments and
    // this class needs its row.
    eng::RefPtr<RowOnlyEnemy> spawn(const EnemyProfile* row)
    {
        eng::RefPtr<RowOnlyEnemy> enemy(new RowOnlyEnemy(row));
        // The object is made with plain new, so init has to be called here, and a refused row
        // comes back as null for the caller to assert on.
        if (!enemy->init()) return nullptr;
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName("Glider-1.png")) {
            enemy->setTexture(frame->getTexture());
            enemy->setDisplayFrame(frame);
        }
        enemy->changeState(kStateSpawning);
        level->addChild(enemy.get(), 10, 11100);
        return enemy;
    }
};

TEST_F(ProfileRowTest, AKindWithoutARowIsNotCreated)
{
    const eng::RefPtr<RowOnlyEnemy> enemy(new RowOnlyEnemy(nullptr));
    // Init must fail cleanly instead of reading through the null row.
    EXPECT_FALSE(enemy->init());
}

struct TravelCase {
    const char* name;
    EnemyProfile row;
};

// Each case holds its row by value in a table that lasts for the whole run, so the pointer given
// to the enemy stays valid.
const TravelCase kTravelCases[] = {
    {"once along the move", withTravel(TravelAnimation::kOnceAlongMove)},
    {"repeated", withTravel(TravelAnimation::kRepeated)},
    {"repeated, restoring", withTravel(TravelAnimation::kRepeatedRestoring)},
    {"for ever", withTravel(TravelAnimation::kForever)},
};

TEST_F(ProfileRowTest, EachTravelAnimationRunsAsItsRowSays)
{
    for (const TravelCase& c : kTravelCases) {
        SCOPED_TRACE(c.name);
        const eng::RefPtr<RowOnlyEnemy> enemy = spawn(&c.row);
        ASSERT_TRUE(enemy);
        eng::Animation* travel = enemy->getTravelAnim();
        ASSERT_TRUE(travel);
        // A set, because an animation may show one picture in several frames and only different
        // pictures can be told apart on screen.
        std::set<const eng::SpriteFrame*> pictures;
        for (const eng::RefPtr<eng::SpriteFrame>& f : travel->getFrames())
            pictures.insert(f.get());
        // With a single picture, resting and repeating would look the same and the test would
        // prove nothing.
        ASSERT_GT(pictures.size(), 1u);
        runSteps(1);
        ASSERT_EQ(enemy->getCharacterState(), kStateTravelling);
        // Length in steps plus two spare ones for rounding: an animation of 0.5 s would be watched
        // for 30 + 2 = 32 steps.
        const int passSteps = int(std::lround(double(travel->getDuration()) * 60.0)) + 2;
        auto picturesShownInOnePass = [&] {
            std::set<const eng::SpriteFrame*> shown;
            for (int i = 0; i < passSteps; ++i) {
                runSteps(1);
                // Pictures from outside the animation are left out, such as the one the enemy was
                // placed with, which a restoring animation may bring back.
                if (pictures.count(enemy->getDisplayFrame()) != 0) shown.insert(enemy->getDisplayFrame());
            }
            return shown.size();
        };
        EXPECT_EQ(picturesShownInOnePass(), pictures.size());
        // Played once, it then rests on its last picture; repeated, the next
        // pass shows them all again.
        const std::size_t later = c.row.travel == TravelAnimation::kOnceAlongMove ? 1u : pictures.size();
        EXPECT_EQ(picturesShownInOnePass(), later);
        // Each case starts with the last enemy gone, since all of them stand on the same spot.
        level->removeChild(enemy.get(), true);
    }
}

TEST_F(ProfileRowTest, WithoutATravelAnimationThePictureStays)
{
    const EnemyProfile row = withTravel(TravelAnimation::kNone);
    const eng::RefPtr<RowOnlyEnemy> enemy = spawn(&row);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->getTravelAnim(), nullptr);
    const eng::SpriteFrame* placed = enemy->getDisplayFrame();
    // Two seconds of travel give a wrongly started animation time to change the picture.
    runSteps(1 + 120);
    EXPECT_EQ(enemy->getCharacterState(), kStateTravelling);
    EXPECT_EQ(enemy->getDisplayFrame(), placed);
}

// The cost of the first hit is in health points, and it also gives the number of damage sounds,
// one for each step of 15.
struct FightCase {
    const char* name;
    EnemyProfile row;
    int firstHitCost;
    int hitsToKill;
    bool dropsPowerUp;
};

// Two double hits bring 60 to 0, and the count of three allows one more to take it below. With
// single steps four hits reach 0, hence five. The second row uses other sounds and another score,
// so values fixed in code would show.
const FightCase kFightCases[] = {
    {"double damage, power-up by chance", kBaseRow, 30, 3, true},
    {"single step, nothing left behind",
     {kObjectTypeGlider, 60, 5, 150, 0, "glider", "SFX_BUBBLE_DAMAGE", "SFX_TRANSPORTER", HitRule::kSingleStep,
      DeathDrop::kNothing, TravelAnimation::kOnceAlongMove, true},
     15,
     5,
     false},
};

TEST_F(ProfileRowTest, HitsSoundsScoreAndDropFollowTheRow)
{
    // With the tank this low every death under the drop rule leaves a power-up.
    GameManager::sharedGameManager()->setShuttleFuel(5);
    for (const FightCase& c : kFightCases) {
        SCOPED_TRACE(c.name);
        // Score and audio log carry over from case to case, so every check below compares with a
        // value taken beforehand.
        const long long scoreBefore = score();
        const int deathsBefore = playCount(c.row.deathSound);
        const eng::RefPtr<RowOnlyEnemy> enemy = spawn(&c.row);
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->getDamagePower(), c.row.damagePower);
        runSteps(1);

        const int damageBefore = playCount(c.row.damageSound);
        hit(enemy.get());
        EXPECT_EQ(enemy->getCharacterHealth(), c.row.health - c.firstHitCost);
        // The double rule gives 30 / 15 = 2 sounds, the single one 15 / 15 = 1.
        EXPECT_EQ(playCount(c.row.damageSound) - damageBefore, c.firstHitCost / EnemyStates::kDamageStep);
        EXPECT_EQ(playCount(c.row.deathSound), deathsBefore);

        hitTimes(enemy.get(), c.hitsToKill - 1);
        ASSERT_EQ(enemy->getCharacterState(), kStateDead);
        EXPECT_EQ(playCount(c.row.deathSound) - deathsBefore, 1);
        EXPECT_EQ(score() - scoreBefore, c.row.scoreValue);
        EXPECT_EQ(powerUps().size(), c.dropsPowerUp ? 1u : 0u);
        // Longer than the 2 s limit on a death, so the enemy is gone whatever its animation lasts.
        runSeconds(2.5);
        EXPECT_FALSE(inLevel(enemy.get())) << "removed after its death";
        // Leftover power-ups would be counted in the next case. The loop runs over a separate list
        // of pointers, so removing children does not disturb it.
        for (eng::Node* powerUp : powerUps())
            level->removeChild(powerUp, true);
    }
}

TEST_F(ProfileRowTest, ARefusedHitCostsNothingAndUsesTheShotUp)
{
    const eng::RefPtr<RowOnlyEnemy> enemy = spawn(&kBaseRow);
    ASSERT_TRUE(enemy);
    runSteps(1);
    // Switched on only after the first step, so spawning and the start of the path are those of an
    // ordinary enemy.
    enemy->refusing = true;
    const eng::RefPtr<ShuttleWeapon> shot = hit(enemy.get());
    EXPECT_EQ(enemy->getCharacterHealth(), kBaseRow.health);
    EXPECT_EQ(playCount("SFX_WEAPON_DENIED"), 1);
    EXPECT_EQ(playCount(kBaseRow.damageSound), 0);
    EXPECT_FALSE(inLevel(shot.get()));
}

TEST_F(ProfileRowTest, TheRowSaysWhetherIdleHidesTheEnemy)
{
    for (const bool hides : {true, false}) {
        SCOPED_TRACE(hides);
        // A fresh row for each pass, differing from the base only in this flag.
        EnemyProfile row = kBaseRow;
        row.hidesWhenIdle = hides;
        const eng::RefPtr<RowOnlyEnemy> enemy = spawn(&row);
        ASSERT_TRUE(enemy);
        runSteps(1);
        // The enemy has to be visible beforehand, or the hiding case would pass without any
        // change.
        ASSERT_TRUE(enemy->isVisible());
        enemy->changeState(kStateIdle);
        EXPECT_EQ(enemy->isVisible(), !hides);
        level->removeChild(enemy.get(), true);
    }
}

} // namespace
