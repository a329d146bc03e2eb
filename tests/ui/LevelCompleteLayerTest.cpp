// The level-complete tally: star rating and its store write, achievements
// from the ratings stored before this clear, the banner, and the timeline
// that turns fuel, shields and astronauts into points before the next level
// (or, after 8-4, the ending).
#include "UiTestFixture.h"

#include "core/Layer.h"
#include "data/UserStore.h"
#include "level/GameLevel.h"
#include "manager/GameRules.h"
#include "render/LabelBMFont.h"
#include "ui/HUDLayer.h"
#include "ui/LevelCompleteLayer.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Runs the tally on a real game scene in which a plain layer carries the level's tag, so that the
// next level shows itself by replacing that layer. Tests set the level, the counters and the
// stored flags first and then call clear(), because the tally rates the level, stores the rating
// and picks its achievements before any step has run. Only the draining of fuel, shields and
// astronauts into points needs the clock. Ratings stay in the store between clears, so one clear
// can decide what the next one hands over.
class LevelCompleteLayerTest : public UiTestFixture {
  protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        // A game scene holding a plain layer where the level would be, so
        // that nothing but the tally moves the counters.
        scene = GameScene::create();
        levelStandIn = eng::Layer::create();
        scene->addChild(levelStandIn.get(), GameScene::kLevelZ, GameRules::kLevelTag);
        eng::Director::instance().runWithScene(scene.get());
    }
    void TearDown() override
    {
        // The references go from the innermost node outwards, and all of them before the base
        // fixture ends.
        tally.reset();
        levelStandIn.reset();
        scene.reset();
        UiTestFixture::TearDown();
    }

    void setLevel(int area, int level)
    {
        manager()->setCurrentAreaA(area);
        manager()->setCurrentAreaB(level);
    }
    void setCounters(int fuel, int shields, int astronauts)
    {
        manager()->setShuttleFuel(fuel);
        manager()->setShuttleShields(shields);
        manager()->setCurrentAstronauts(astronauts);
    }
    LevelCompleteLayer* clear()
    {
        tally = LevelCompleteLayer::create();
        if (!tally) return nullptr;
        tally->setPlayEvents(scene.get());
        levelStandIn->addChild(tally.get(), GameScene::kTallyZ, GameRules::kTallyTag);
        return tally.get();
    }
    // Stores ratings adding up to `total` (at most 93) on every level but `area`-`level`.
    void storeRatingTotal(int total, int skipArea, int skipLevel)
    {
        for (int area = 8; area >= 1; --area) {
            for (int level = 4; level >= 1; --level) {
                if (area == skipArea && level == skipLevel) continue;
                // Fills from 8-4 downwards: a total of 32 makes ten levels with 3 stars, one with
                // 2 and the rest 0. The 31 levels available hold at most 93.
                const int stars = total >= 3 ? 3 : total;
                store().setInt("Area" + std::to_string(area) + "-" + std::to_string(level), stars);
                total -= stars;
            }
        }
    }
    // Steps until the level stand-in is replaced; the seconds it took, or -1.
    double secondsUntilNextLevel(double limit)
    {
        // The limit becomes whole steps, 15 s being 900. A level that was taken away without a
        // successor also counts as replaced, so callers that care look at the new child
        // themselves.
        for (int step = 1; step <= int(limit * 60); ++step) {
            runSteps(1);
            if (scene->getChildByTag(GameRules::kLevelTag) != levelStandIn.get()) return step / 60.0;
        }
        return -1;
    }
    GameManager* manager() const { return GameManager::sharedGameManager(); }

    eng::RefPtr<GameScene> scene;
    // Holding it keeps its address from being used again after the scene lets it go, so comparing
    // pointers stays meaningful.
    eng::RefPtr<eng::Layer> levelStandIn;
    eng::RefPtr<LevelCompleteLayer> tally;
};

TEST_F(LevelCompleteLayerTest, StarsCountTheClearALevelWithoutLossAndAllAstronauts)
{
    struct Case {
        bool died, savedAll;
        int stars;
    };
    // One star for the clear, one for no loss, one for all astronauts; the two ways to 2 stars
    // show that the last two count separately.
    const Case cases[] = {{true, false, 1}, {false, false, 2}, {false, true, 3}, {true, true, 2}};
    setLevel(2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        store().setBool("CurrentAreaDeath", c.died);
        store().setBool("CurrentAreaSavedAll", c.savedAll);
        ASSERT_NE(clear(), nullptr);
        EXPECT_EQ(tally->getStars(), c.stars);
        const eng::Node* picture = tally->getChildByTag(LevelCompleteLayer::kStarsTag);
        EXPECT_TRUE(shows(picture, "Stars-" + std::to_string(c.stars) + ".png"));
        EXPECT_EQ(picture->getZOrder(), LevelCompleteLayer::kStarsZ);
        // Flushed: the file on disk holds the rating.
        store().openAt(storeDir().string());
        // Read from the reopened store although no step has run: the rating is written when the
        // tally is made, not at the end of its timeline.
        EXPECT_EQ(store().getInt("Area2-3"), c.stars);
        tally->removeFromParent();
    }
}

TEST_F(LevelCompleteLayerTest, AWorseReplayLowersTheStoredRating)
{
    setLevel(4, 1);
    store().setInt("Area4-1", 3);
    store().setBool("CurrentAreaDeath", true);
    store().setBool("CurrentAreaSavedAll", false);
    ASSERT_NE(clear(), nullptr);
    // The newest clear simply overwrites the old rating; the better one is not kept.
    EXPECT_EQ(store().getInt("Area4-1"), 1);
}

// The total is taken before this clear is added: from 32 it gives ROOKIE, from 64 SPACE_JOCKEY in
// its place, never both. Level 4 of an area adds that area's achievement after it, whatever the
// total, as the case with 0 stars shows.
TEST_F(LevelCompleteLayerTest, TheStoredStarTotalChoosesOneAchievementAndABossLevelAddsItsArea)
{
    struct Case {
        int total;
        int area, level;
        std::vector<std::string> achievements;
    };
    const std::vector<Case> cases = {
        {31, 1, 1, {}},
        {32, 1, 1, {"grp.ROOKIE"}},
        {63, 1, 2, {"grp.ROOKIE"}},
        {64, 1, 3, {"grp.SPACE_JOCKEY"}},
        {93, 1, 1, {"grp.SPACE_JOCKEY"}},
        {0, 5, 4, {"grp.AREA5_CLEARED"}},
        {40, 8, 4, {"grp.ROOKIE", "grp.AREA8_CLEARED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // A folder for each case, 131 for the first and 840 for the last. In a shared one the
        // level being cleared would still hold the rating from the case before, and 31 stored
        // stars would no longer be 31.
        store().openAt((storeDir() / std::to_string(c.total + 100 * c.area)).string());
        storeRatingTotal(c.total, c.area, c.level);
        setLevel(c.area, c.level);
        ASSERT_NE(clear(), nullptr);
        EXPECT_EQ(tally->getAchievements(), c.achievements);
        tally->removeFromParent();
    }
}

TEST_F(LevelCompleteLayerTest, AllThreeStarsEverywhereMakeAPerfectionist)
{
    for (int area = 1; area <= 8; ++area) {
        for (int level = 1; level <= 4; ++level)
            store().setInt("Area" + std::to_string(area) + "-" + std::to_string(level), 3);
    }
    // The old rating of the level being cleared belongs to the total too: without the 3 stars
    // already held by 3-3 it would be 93 and not 96.
    setLevel(3, 3);
    ASSERT_NE(clear(), nullptr);
    EXPECT_EQ(tally->getAchievements(), std::vector<std::string>{"grp.PERFECTIONIST"});
}

// Stored ratings outside 0..3 count nothing, as on the level select: two
// at INT_MAX once overflowed the sum.
TEST_F(LevelCompleteLayerTest, TamperedRatingsCountNothingTowardsTheTotal)
{
    for (int area = 1; area <= 8; ++area) {
        for (int level = 1; level <= 4; ++level)
            store().setInt("Area" + std::to_string(area) + "-" + std::to_string(level), 3);
    }
    store().setInt("Area2-1", 2147483647);
    store().setInt("Area2-2", 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
    // written as one negated number.
    store().setInt("Area2-3", -2147483647 - 1);
    store().setInt("Area2-4", 4);
    setLevel(3, 3);
    ASSERT_NE(clear(), nullptr);
    // 28 levels of 3 stars: 84.
    EXPECT_EQ(tally->getAchievements(), std::vector<std::string>{"grp.SPACE_JOCKEY"});
}

TEST_F(LevelCompleteLayerTest, AThresholdCrossedOnlyByThisClearIsHandedOverAtTheNext)
{
    // 30 stars elsewhere; 1-1 now earns 3, which makes 33 only after it is stored.
    storeRatingTotal(30, 1, 1);
    store().setBool("CurrentAreaDeath", false);
    store().setBool("CurrentAreaSavedAll", true);
    setLevel(1, 1);
    ASSERT_NE(clear(), nullptr);
    EXPECT_TRUE(tally->getAchievements().empty());
    tally->removeFromParent();
    // 1-2 itself was stored with 0, so the total now read is 30 + 3 = 33.
    setLevel(1, 2);
    ASSERT_NE(clear(), nullptr);
    EXPECT_EQ(tally->getAchievements(), std::vector<std::string>{"grp.ROOKIE"});
}

TEST_F(LevelCompleteLayerTest, TheBannerReadsAreaLevelClearedWithVictoryMusic)
{
    setLevel(6, 2);
    const eng::Size screen = manager()->contentSize();
    for (bool ja : {false, true}) {
        SCOPED_TRACE(ja);
        // The locale object is made before the tally and lives to the end of its pass, so it
        // covers the making of the pictures as well as the checks.
        std::optional<JapaneseLocale> japanese;
        if (ja) japanese.emplace();
        // dx moves the whole banner, since the label is placed from the area picture and the
        // cleared picture from the label; dy lowers the last picture alone. On a screen 320 wide
        // the area picture stands at 119, or at 132 in Japanese.
        const float dx = ja ? 13.0f : 0.0f, dy = ja ? -5.0f : 0.0f;
        ASSERT_NE(clear(), nullptr);
        EXPECT_EQ(audio().currentMusic(), "bgm_victory.mp4");
        const eng::Node* area = nullptr;
        const eng::LabelBMFont* label = nullptr;
        const eng::Node* cleared = nullptr;
        for (const auto& child : tally->getChildren()) {
            if (shows(child.get(), "Area-White.png")) area = child.get();
            if (shows(child.get(), "Cleared-White.png")) cleared = child.get();
            if (auto* l = dynamic_cast<const eng::LabelBMFont*>(child.get())) label = l;
        }
        ASSERT_NE(area, nullptr);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(cleared, nullptr);
        EXPECT_EQ(area->getPosition(), (eng::Vec2{screen.width / 2 - 41 + dx, screen.height / 2}));
        EXPECT_EQ(label->getString(), "6-2");
        EXPECT_EQ(label->getPosition(),
                  (eng::Vec2{area->getPosition().x + area->getContentSize().width / 2 + 2, area->getPosition().y - 6}));
        EXPECT_EQ(cleared->getAnchorPoint(), (eng::Vec2{0, 0}));
        EXPECT_EQ(cleared->getPosition(), (eng::Vec2{label->getPosition().x + label->getContentSize().width + 3,
                                                     area->getPosition().y - 5 + dy}));
        EXPECT_EQ(tally->getChildByTag(LevelCompleteLayer::kStarsTag)->getPosition(),
                  (eng::Vec2{screen.width / 2 + 1, screen.height / 2 - 13}));
        tally->removeFromParent();
    }
}

// Each unit of fuel or shields is worth 150 and each astronaut 500: 15000 + 15000 + 4000 = 34000.
// The three are counted one after the other, beginning 7 s after the clear.
TEST_F(LevelCompleteLayerTest, AFullTallyAddsThirtyFourThousandPointsAndLoadsTheNextLevelAfterNineteenSeconds)
{
    setLevel(2, 4);
    setCounters(100, 100, 8);
    manager()->setCurrentScore(1000);
    ASSERT_NE(clear(), nullptr);
    runSeconds(6.95);
    EXPECT_EQ(manager()->getShuttleFuel(), 100);
    EXPECT_EQ(manager()->getCurrentScore(), 1000);
    EXPECT_EQ(effectsPlayed(""), 0);
    // Fuel drains 32 units a second to the points jingle.
    runSeconds(1.05);
    EXPECT_EQ(audio().currentMusic(), "points.mp4");
    EXPECT_NEAR(manager()->getShuttleFuel(), 100 - 32, 2);
    // Worked out from the fuel actually left, so it holds wherever in the tolerance the drain
    // stands: with 68 left, 32 units have made 4800 points. Points and fuel must therefore move in
    // the same step.
    EXPECT_EQ(manager()->getCurrentScore(), 1000 + 150 * (100 - manager()->getShuttleFuel()));
    EXPECT_EQ(manager()->getShuttleShields(), 100);

    // The 6.95 and 1.05 s already run are added to what the helper measures.
    const double seconds = 8.0 + secondsUntilNextLevel(15);
    EXPECT_NEAR(seconds, 18.8, 0.2);
    EXPECT_EQ(manager()->getCurrentScore(), 1000 + 34000);
    EXPECT_EQ(manager()->getShuttleFuel(), 100); // refilled by the next level's load
    EXPECT_EQ(manager()->getCurrentAstronauts(), 0);
    EXPECT_EQ(effectsPlayed("sfx_astronaut_pickup.wav"), 8);
    // Once for the fuel and once for the shields; the astronauts have their own sound, one for
    // each.
    EXPECT_EQ(countAudio(eng::AudioEvent::Kind::PlayMusic, "points.mp4"), 2);
    // Level 4 is the last of an area, so 2-4 leads to 3-1.
    EXPECT_EQ(manager()->getCurrentAreaA(), 3);
    EXPECT_EQ(manager()->getCurrentAreaB(), 1);
    auto* next = dynamic_cast<GameLevel*>(scene->getChildByTag(GameRules::kLevelTag));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getArea(), 3);
    EXPECT_EQ(next->getLevel(), 1);
}

TEST_F(LevelCompleteLayerTest, AnEmptyTankTakesOneSilentTick)
{
    setLevel(1, 1);
    setCounters(0, 100, 0);
    ASSERT_NE(clear(), nullptr);
    // Half a second into the fuel count: it had nothing to count, so no jingle has started and the
    // shields still wait.
    runSeconds(7.5);
    EXPECT_EQ(countAudio(eng::AudioEvent::Kind::PlayMusic, "points.mp4"), 0);
    EXPECT_EQ(manager()->getShuttleShields(), 100);
    // One fuel tick and half a second later the shields drain.
    runSeconds(0.1);
    EXPECT_LT(manager()->getShuttleShields(), 100);
    EXPECT_EQ(countAudio(eng::AudioEvent::Kind::PlayMusic, "points.mp4"), 1);
    EXPECT_EQ(manager()->getShuttleFuel(), 0);
}

TEST_F(LevelCompleteLayerTest, ANegativeCounterEndsItsCountInsteadOfRunningOn)
{
    setLevel(1, 1);
    setCounters(-3, -1, -2);
    manager()->setCurrentScore(500);
    ASSERT_NE(clear(), nullptr);
    const double seconds = secondsUntilNextLevel(12);
    // The helper gives -1 when the limit runs out, so a positive time shows that all three counts
    // ended. A count that stopped only at exactly 0 would run on from -3.
    EXPECT_GT(seconds, 0);
    EXPECT_EQ(manager()->getCurrentScore(), 500);
}

TEST_F(LevelCompleteLayerTest, TheLastLevelLeadsToTheEndingInsteadOfANextLevel)
{
    setLevel(8, 4);
    // Small counters, so that the whole tally fits into the 12 s below.
    setCounters(2, 2, 1);
    ASSERT_NE(clear(), nullptr);
    runSeconds(12);
    EXPECT_EQ(manager()->getCurrentScene(), kEndingScene);
    EXPECT_EQ(manager()->getCurrentAreaA(), 8);
    EXPECT_EQ(manager()->getCurrentAreaB(), 4);
    EXPECT_EQ(manager()->getCurrentScore(), 4 * 150 + 500);
    // The fixture's reference keeps the game scene alive after the ending has replaced it, so it
    // can still be asked: no next level was loaded into it.
    EXPECT_EQ(scene->getChildByTag(GameRules::kLevelTag), levelStandIn.get());
}

TEST_F(LevelCompleteLayerTest, PointsWonInTheTallyEarnExtraLivesThroughTheHUD)
{
    eng::RefPtr<HUDLayer> hud = HUDLayer::create();
    scene->addChild(hud.get(), GameScene::kHUDZ, GameRules::kHUDTag);
    manager()->setCurrentScore(90000);
    manager()->setCurrentLives(2);
    // Lets the HUD see 90000 before the tally starts, because its first change away from 0 never
    // earns a life.
    runSteps(1);
    setLevel(1, 2);
    setCounters(100, 0, 0);
    ASSERT_NE(clear(), nullptr);
    runSeconds(11);
    EXPECT_EQ(manager()->getCurrentScore(), 90000 + 15000);
    // The HUD gives this life, not the tally: the 15000 points for the fuel take the score past
    // 100000, to 105000.
    EXPECT_EQ(manager()->getCurrentLives(), 3);
}

} // namespace
