// Records entered the way a game enters them: a cleared level through the
// real tally, a lost game through the real game-over path, achievements at
// the tally's thresholds, and what the tally and the game-over screen
// announce.
#include "ui/UiTestFixture.h"

#include "level/GameLevel.h"
#include "manager/GameRules.h"
#include "manager/StoreKeys.h"
#include "objects/GameCharacter.h"
#include "records/RecordsFile.h"
#include "ui/AchievementBanner.h"
#include "ui/GameOverLayer.h"
#include "ui/LevelCompleteLayer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class RecordsPlayTest : public UiTestFixture {
  protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        keeper().setDateSource([] { return std::string("2027-01-02"); });
    }
    GameManager* manager() const { return GameManager::sharedGameManager(); }
    RecordKeeper& keeper() const { return manager()->getRecords(); }
    // The records as a fresh run of the program reads them from the folder.
    Records onDisk() const { return RecordsFile(storeDir().string()).load(); }

    GameScene* play(int area, int level)
    {
        manager()->setCurrentAreaA(area);
        manager()->setCurrentAreaB(level);
        // A scene that replaces another takes over at the next step.
        const bool replacing = eng::Director::instance().getRunningScene() != nullptr;
        GameScene* scene = startGameScene();
        if (!replacing) return scene;
        runSteps(1);
        return dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene());
    }
    // Wins the level after `seconds` of play with these counters; the tally.
    LevelCompleteLayer* winAfter(GameScene* scene, double seconds, int fuel, int shields, int astronauts)
    {
        runSeconds(seconds);
        manager()->setShuttleFuel(fuel);
        manager()->setShuttleShields(shields);
        manager()->setCurrentAstronauts(astronauts);
        // The field as the level leaves it when it is won: nothing hostile
        // and no astronaut left, the ship frozen.
        if (GameLevel* level = scene->getLevel()) {
            for (const auto& child : level->childrenSnapshot()) {
                const int tag = child->getTag();
                if ((tag >= GameRules::kHostileFirst && tag <= GameRules::kHostileLast) ||
                    (tag >= GameRules::kAstronautFirst && tag <= GameRules::kAstronautLast))
                    child->removeFromParent();
            }
            if (auto* ship = dynamic_cast<GameCharacter*>(level->getChildByTag(GameRules::kShipTag)))
                ship->setCharacterState(kStateLevelCleared);
        }
        scene->levelWon();
        runSeconds(0.6);
        GameLevel* level = scene->getLevel();
        return level == nullptr ? nullptr
                                : dynamic_cast<LevelCompleteLayer*>(level->getChildByTag(GameRules::kTallyTag));
    }
    // Steps until the level the tally sits in is replaced (or the scene is).
    void finishTally(GameScene* scene)
    {
        const eng::RefPtr<GameScene> held(scene); // the ending may replace it
        const GameLevel* level = scene->getLevel();
        for (int step = 0;
             step < 40 * 60 && scene->getLevel() == level && eng::Director::instance().getRunningScene() == scene;
             ++step)
            runSteps(1);
    }
    static bool announces(const eng::Node* layer, const char* picture)
    {
        const eng::Node* line = layer->getChildByTag(LevelCompleteLayer::kNewsTag);
        if (line == nullptr) return false;
        for (const auto& child : line->getChildren())
            if (shows(child.get(), picture)) return true;
        return false;
    }
    static GameOverLayer* gameOverLayerOf(const eng::Node* scene)
    {
        for (const auto& child : scene->getChildren())
            if (auto* layer = dynamic_cast<GameOverLayer*>(child.get())) return layer;
        return nullptr;
    }
    // Loses the last ship; the game-over screen, two seconds later.
    GameOverLayer* loseWith(GameScene* scene, long long score)
    {
        runSteps(1);
        manager()->setCurrentScore(score);
        manager()->setCurrentLives(0);
        manager()->registerDeath();
        runSeconds(2.05);
        return gameOverLayerOf(scene);
    }
};

TEST_F(RecordsPlayTest, AClearedLevelEntersItsBestsAtTheEndOfTheTallyAndTheTallyAnnouncesThem)
{
    GameScene* scene = play(3, 2);
    ASSERT_NE(scene, nullptr);
    manager()->setCurrentScore(0);
    keeper().levelStarted(1000, eng::Director::instance().getGameTime());
    manager()->setCurrentScore(3000); // 2000 won in the level
    store().setBool("CurrentAreaDeath", false);
    store().setBool("CurrentAreaSavedAll", true);
    LevelCompleteLayer* tally = winAfter(scene, 20, 10, 20, 8);
    ASSERT_NE(tally, nullptr);
    EXPECT_TRUE(tally->getNews().best.any());
    EXPECT_TRUE(announces(tally, "Text-NewBest.png"));
    // Announced at once, entered only when the score hook runs.
    EXPECT_EQ(onDisk().level(3, 2)->bestStars, 0);

    const long long forecast = tally->getNews().best.score ? 3000 + 30 * 150 + 8 * 500 : 0;
    finishTally(scene);
    EXPECT_EQ(manager()->getCurrentScore(), forecast);
    const LevelBest best = *onDisk().level(3, 2);
    EXPECT_EQ(best.bestStars, 3);
    EXPECT_EQ(best.bestScore, forecast - 1000);
    // From the level start to the tally.
    EXPECT_EQ(best.fastestFrames, 20 * 60);
    EXPECT_EQ(best.date, "2027-01-02");
    // A clear is no whole game: the table stays empty.
    EXPECT_TRUE(onDisk().games().empty());
}

TEST_F(RecordsPlayTest, AWorseClearAnnouncesNothingAndKeepsTheBests)
{
    GameScene* scene = play(1, 1);
    ASSERT_NE(scene, nullptr);
    store().setBool("CurrentAreaSavedAll", true);
    LevelCompleteLayer* first = winAfter(scene, 5, 100, 100, 8);
    ASSERT_NE(first, nullptr);
    finishTally(scene);
    const LevelBest before = *onDisk().level(1, 1);

    // Now 1-2 is on; play 1-1 again, slower, poorer and with a loss.
    GameScene* again = play(1, 1);
    store().setBool("CurrentAreaDeath", true);
    LevelCompleteLayer* second = winAfter(again, 30, 0, 0, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->getNews().best.any());
    EXPECT_EQ(second->getChildByTag(LevelCompleteLayer::kNewsTag), nullptr);
    finishTally(again);
    const LevelBest after = *onDisk().level(1, 1);
    EXPECT_EQ(after.bestScore, before.bestScore);
    EXPECT_EQ(after.bestStars, before.bestStars);
    EXPECT_EQ(after.fastestFrames, before.fastestFrames);
}

TEST_F(RecordsPlayTest, ALostGameEntersTheTableInItsPlaceAndTheScreenSaysSo)
{
    Records kept;
    for (const long long score : {9000LL, 5000LL, 5000LL, 1000LL})
        kept.enterGame({"OLD", score, 1, 1, 0, "2026-12-31", false, {}});
    ASSERT_TRUE(RecordsFile(storeDir().string()).save(kept));
    keeper().reset();
    keeper().setDateSource([] { return std::string("2027-01-02"); });

    GameScene* scene = play(2, 3);
    ASSERT_NE(scene, nullptr);
    keeper().setRunReplay("run-7.replay");
    GameOverLayer* screen = loseWith(scene, 5000);
    ASSERT_NE(screen, nullptr);
    const Records records = onDisk();
    ASSERT_EQ(records.games().size(), 5u);
    // Equal to two earlier games: it goes below both.
    const GameRecord& entered = records.games()[3];
    EXPECT_EQ(entered.name, "PILOT");
    EXPECT_EQ(entered.score, 5000);
    EXPECT_EQ(entered.area * 10 + entered.level, 23);
    EXPECT_EQ(entered.date, "2027-01-02");
    EXPECT_FALSE(entered.ending);
    EXPECT_EQ(entered.replay, "run-7.replay");
    EXPECT_TRUE(announces(screen, "Text-NewHighScore.png"));
    // The announcement leaves the screen's timing alone: the title comes 7 s later.
    runSeconds(6.9);
    EXPECT_EQ(eng::Director::instance().getRunningScene(), scene);
    runSeconds(0.2);
    EXPECT_NE(eng::Director::instance().getRunningScene(), scene);
}

TEST_F(RecordsPlayTest, AnEleventhBestGameIsNotEnteredNorAnnounced)
{
    Records kept;
    for (int i = 0; i < 10; ++i)
        kept.enterGame({"OLD", 5000 + i, 1, 1, 0, {}, false, {}});
    ASSERT_TRUE(RecordsFile(storeDir().string()).save(kept));
    keeper().reset();

    GameOverLayer* screen = loseWith(play(1, 2), 5000);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getChildByTag(LevelCompleteLayer::kNewsTag), nullptr);
    const Records records = onDisk();
    ASSERT_EQ(records.games().size(), 10u);
    EXPECT_EQ(records.games().back().score, 5000);
    EXPECT_EQ(records.games().back().name, "OLD");
}

TEST_F(RecordsPlayTest, TheLastLevelEntersTheWholeGameWithItsStarsAndTheEnding)
{
    GameScene* scene = play(8, 3);
    ASSERT_NE(scene, nullptr);
    store().setBool("CurrentAreaSavedAll", true);
    winAfter(scene, 3, 0, 0, 8);
    finishTally(scene);
    // 8-3 gave 3 stars; now 8-4 with a loss (its start cleared the rescue flag).
    store().setBool("CurrentAreaDeath", true);
    manager()->setCurrentScore(123456);
    LevelCompleteLayer* tally = winAfter(scene, 3, 0, 0, 0);
    ASSERT_NE(tally, nullptr);
    ASSERT_EQ(manager()->getCurrentAreaB(), 4);
    EXPECT_EQ(tally->getNews().gamePlace, 0u);
    EXPECT_TRUE(announces(tally, "Text-NewHighScore.png"));
    finishTally(scene);
    const Records records = onDisk();
    ASSERT_EQ(records.games().size(), 1u);
    EXPECT_TRUE(records.games()[0].ending);
    EXPECT_EQ(records.games()[0].stars, 3 + 1); // 8-4 lost a ship and rescued nobody
    EXPECT_EQ(records.games()[0].area * 10 + records.games()[0].level, 84);
    EXPECT_EQ(records.gameStars(), 0);
}

TEST_F(RecordsPlayTest, AchievementsUnlockOnceAtTheTallysThresholdsWithABannerBelowTheHUD)
{
    struct Case {
        int storedTotal; // ratings stored before the clear, on every level but the one played
        int area, level;
        std::vector<std::string> unlocked; // newly, in the banner's order
    };
    // In order, on one folder: each unlock happens once.
    const std::vector<Case> cases = {
        {31, 1, 1, {}},             // 31 + this clear's stars crosses 32, counted only at the next clear
        {32, 1, 2, {"grp.ROOKIE"}}, // the sum before this clear reaches 32
        {40, 1, 3, {}},             // ROOKIE again: already unlocked
        {64, 2, 4, {"grp.SPACE_JOCKEY", "grp.AREA2_CLEARED"}},
        {64, 2, 4, {}},
        {93, 3, 1, {}}, // 93 is not 96
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedTotal) + " before " + std::to_string(c.area) + "-" +
                     std::to_string(c.level));
        int total = c.storedTotal;
        for (int area = 8; area >= 1; --area) {
            for (int level = 4; level >= 1; --level) {
                const bool played = area == c.area && level == c.level;
                const int stars = played ? 0 : std::min(total, 3);
                store().setInt(storekeys::stars(area, level), stars);
                total -= stars;
            }
        }
        const std::size_t before = onDisk().achievements().size();
        GameScene* scene = play(c.area, c.level);
        LevelCompleteLayer* tally = winAfter(scene, 1, 0, 0, 0);
        ASSERT_NE(tally, nullptr);
        const auto* banner = dynamic_cast<AchievementBanner*>(tally->getChildByTag(LevelCompleteLayer::kBannerTag));
        const Records records = onDisk();
        EXPECT_EQ(records.achievements().size(), before + c.unlocked.size());
        if (c.unlocked.empty()) {
            EXPECT_EQ(banner, nullptr);
            continue;
        }
        for (const std::string& id : c.unlocked) {
            ASSERT_NE(records.achievement(id), nullptr) << id;
            EXPECT_EQ(records.achievement(id)->date, "2027-01-02");
        }
        ASSERT_NE(banner, nullptr);
        // Over the play field, below the HUD row.
        const float top = manager()->contentSize().height - AchievementBanner::kTopMargin;
        for (const auto& child : banner->getChildren())
            EXPECT_LE(child->getPosition().y, top + 0.01f);
        // Each for a few seconds, one after another, then gone.
        for (const std::string& id : c.unlocked) {
            ASSERT_EQ(tally->getChildByTag(LevelCompleteLayer::kBannerTag), banner);
            EXPECT_EQ(banner->showing(), id);
            runSeconds(AchievementBanner::kShownSeconds);
        }
        runSteps(2);
        EXPECT_EQ(tally->getChildByTag(LevelCompleteLayer::kBannerTag), nullptr);
    }
}

} // namespace
