// The hints over the first level: shown on the first play of 1-1 only, never
// while a show is watched, and without changing a thing of the level's play.
#include "support/GameTestFixture.h"

#include "app/GameApplication.h"
#include "core/Director.h"
#include "input/KeyboardControls.h"
#include "level/GameLevel.h"
#include "level/GameScene.h"
#include "manager/GameManager.h"
#include "ui/FirstLevelHints.h"

namespace {

// Starts real game scenes and looks for the hints layer in whichever scene is then running. Each
// test chooses a level through the game manager, steps the clock, and asks the scene for the layer
// again, since a pointer kept from before would dangle once the hints remove themselves. A flag in
// the store links the plays: the first proper play of 1-1 sets it, and while it is set no hints
// come. The last test writes that flag itself, to play the same level with and without them.
class FirstLevelHintsTest : public GameTestFixture {
  protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        GameApplication::loadDefaults();
    }
    static GameManager* manager() { return GameManager::sharedGameManager(); }
    void play(int area, int level)
    {
        manager()->setCurrentAreaA(area);
        manager()->setCurrentAreaB(level);
        manager()->runSceneWithID(kGameScene);
        runSteps(1);
    }
    static FirstLevelHints* hints()
    {
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        return scene != nullptr ? dynamic_cast<FirstLevelHints*>(scene->getChildByTag(FirstLevelHints::kTag)) : nullptr;
    }
};

TEST_F(FirstLevelHintsTest, ComeOnTheFirstPlayOfTheFirstLevelOnly)
{
    play(1, 2);
    EXPECT_EQ(hints(), nullptr) << "not on another level";
    EXPECT_FALSE(store().getBool(FirstLevelHints::kShownKey));

    // A watched 1-1 must leave the flag unset, or the show would use up the player's only chance
    // to see the hints.
    manager()->setWatching(true);
    play(1, 1);
    EXPECT_EQ(hints(), nullptr) << "not in a watched show";
    manager()->setWatching(false);
    EXPECT_FALSE(store().getBool(FirstLevelHints::kShownKey));

    play(1, 1);
    ASSERT_NE(hints(), nullptr);
    EXPECT_TRUE(store().getBool(FirstLevelHints::kShownKey));
    store().waitForWrites();
    // Opening the same folder again makes the check read what was saved, not what was still in
    // memory; the wait before it lets pending writes finish.
    store().openAt(storeDir().string());
    EXPECT_TRUE(store().getBool(FirstLevelHints::kShownKey)) << "saved, for the next run";
    play(1, 1);
    EXPECT_EQ(hints(), nullptr) << "once in a player's life";
}

TEST_F(FirstLevelHintsTest, ShowOneAtATimeAndLeaveWhenDone)
{
    play(1, 1);
    ASSERT_NE(hints(), nullptr);
    for (int n = 0; n < FirstLevelHints::kHints; ++n)
        ASSERT_NE(hints()->hint(n), nullptr) << n;
    const double first = FirstLevelHints::kFirstSeconds;
    runSeconds(first - 0.1);
    EXPECT_EQ(hints()->hint(0)->getOpacity(), 0) << "not over the level-start banner";
    for (int n = 0; n < FirstLevelHints::kHints; ++n) {
        SCOPED_TRACE(n);
        // The first pass goes from 0.1 s before the start to 1 s after it, and each later pass
        // adds one hint's length, so hint n is looked at 1 s into its own turn, when its fade-in
        // must be complete.
        runSeconds(n == 0 ? 1.1 : FirstLevelHints::kHintSeconds);
        for (int other = 0; other < FirstLevelHints::kHints; ++other)
            EXPECT_EQ(hints()->hint(other)->getOpacity(), other == n ? 255 : 0) << other;
    }
    runSeconds(FirstLevelHints::kHintSeconds);
    EXPECT_EQ(hints(), nullptr);
}

// The same seed and the same keys with and without the hints: the level
// plays the same frame for frame.
TEST_F(FirstLevelHintsTest, LeaveThePlayOfTheLevelAsItIs)
{
    struct Fingerprint {
        long long score;
        int fuel, lives, children;
        eng::Vec2 ship;
        // Catches a random number drawn by the hints even where score, fuel and ship happen to
        // agree.
        std::uint32_t nextRandom;
    };
    const auto playedFor30Seconds = [this](bool hintsShown) {
        eng::Director::instance().reset();
        manager()->restoreStartValues();
        eng::Random::instance().seed(7);
        store().setBool(FirstLevelHints::kShownKey, !hintsShown);
        play(1, 1);
        EXPECT_EQ(hints() != nullptr, hintsShown);
        eng::KeyboardControls& keys = eng::KeyboardControls::instance();
        keys.keyDown("Z");
        for (int second = 0; second < 30; ++second) {
            // Left is held in seconds 0, 3, 6 and so on, X in the other two of every three, and Z
            // throughout.
            keys.keyDown(second % 3 == 0 ? "Left" : "X");
            runSeconds(1);
            keys.keyUp("Left");
            keys.keyUp("X");
        }
        keys.releaseAll();
        auto* scene = dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene());
        const GameLevel* level = scene != nullptr ? scene->getLevel() : nullptr;
        const eng::Node* ship = level != nullptr ? level->getChildByTag(0) : nullptr;
        return Fingerprint{manager()->getCurrentScore(),
                           manager()->getShuttleFuel(),
                           manager()->getCurrentLives(),
                           level != nullptr ? int(level->getChildrenCount()) : -1,
                           ship != nullptr ? ship->getPosition() : eng::Vec2{},
                           eng::arc4random()};
    };
    const Fingerprint without = playedFor30Seconds(false);
    const Fingerprint with = playedFor30Seconds(true);
    EXPECT_EQ(with.score, without.score);
    // Two runs in which nothing happened would also be equal, so a score is required.
    EXPECT_GT(without.score, 0) << "the level was played";
    EXPECT_EQ(with.fuel, without.fuel);
    EXPECT_EQ(with.lives, without.lives);
    EXPECT_EQ(with.children, without.children);
    EXPECT_EQ(with.ship.x, without.ship.x);
    EXPECT_EQ(with.ship.y, without.ship.y);
    EXPECT_EQ(with.nextRandom, without.nextRandom);
}

} // namespace
