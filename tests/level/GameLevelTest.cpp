// The level loop: the entry stream and its delays, the completion rule,
// backgrounds and score pictures.
#include "LevelTestFixture.h"

#include "enemies/BubbleBug.h"
#include "enemies/EnemyDeath.h"
#include "level/ObjectFactory.h"

#include "levels/LevelCatalogue.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Type 1 creates nothing: the stream's timing alone.
LevelEntry nothingThenWait(int delay) { return {1, 1, 50, delay}; }

class GameLevelTest : public LevelTestFixture {};

// The index stays 0 up to step 299 and jumps to 4, the number of entries, in the single step 300.
// The 3 in the entry at index 0 holds nothing back, and the zeros after it let the stream run to
// its end without another step.
TEST_F(GameLevelTest, TheFirstEntryIsReleasedFiveSecondsInAndEveryDelayZeroEntryWithIt)
{
    startLevel({nothingThenWait(3), nothingThenWait(0), nothingThenWait(0), nothingThenWait(0)});
    runUntilStep(299);
    EXPECT_EQ(level->getEntryIndex(), 0u);
    runUntilStep(300);
    EXPECT_EQ(level->getEntryIndex(), 4u);
}

TEST_F(GameLevelTest, AVeryLongRunOfDelayZeroEntriesGoesOutInOneFrameWithoutExhaustingTheStack)
{
    // Deep enough to overflow the stack if each entry called into the next.
    std::vector<LevelEntry> entries(200000, nothingThenWait(0));
    entries.front() = nothingThenWait(3);
    entries.back() = nothingThenWait(1);
    startLevel(std::move(entries));
    runUntilStep(299);
    EXPECT_EQ(level->getEntryIndex(), 0u);
    runUntilStep(300);
    EXPECT_EQ(level->getEntryIndex(), 199999u);
    runUntilStep(360);
    EXPECT_EQ(level->getEntryIndex(), 200000u);
}

TEST_F(GameLevelTest, EachEntryWaitsItsDelayBeforeTheNext)
{
    // The index expected once the given step has run. The steps must rise, since runUntilStep only
    // moves forward.
    struct Check {
        int step;
        unsigned index;
    };
    startLevel({nothingThenWait(0), nothingThenWait(2), nothingThenWait(3), nothingThenWait(1)});
    // Each change is checked one step before and on the step itself. The entry at index 1 waits 2
    // s (300 + 120 = 420), the one at index 2 waits 3 s (420 + 180 = 600) and the last waits 1 s
    // (600 + 60 = 660). The index then rests at 4, the entry count.
    const Check checks[] = {{300, 1}, {419, 1}, {420, 2}, {599, 2}, {600, 3}, {659, 3}, {660, 4}, {900, 4}};
    for (const Check& c : checks) {
        runUntilStep(c.step);
        EXPECT_EQ(level->getEntryIndex(), c.index) << "step " << c.step;
    }
}

// A 7 is not taken as seven seconds: that would move the index at step 300 + 420 = 720, yet it is
// still 1 at step 1500. As the stream never reaches its end, the level is not completed either,
// although nothing hostile was added.
TEST_F(GameLevelTest, AnUnknownDelayStopsTheStreamForGood)
{
    startLevel({nothingThenWait(0), nothingThenWait(7), nothingThenWait(1)});
    runUntilStep(300);
    EXPECT_EQ(level->getEntryIndex(), 1u);
    runUntilStep(1500);
    EXPECT_EQ(level->getEntryIndex(), 1u);
    EXPECT_NE(ship()->getCharacterState(), kStateLevelCleared);
}

TEST_F(GameLevelTest, DelayMinusOneWaitsForAClearFieldThenMovesOn)
{
    startLevel({nothingThenWait(0), nothingThenWait(-1), nothingThenWait(5), nothingThenWait(1)});
    // Tag 11003 lies in the range that counts as hostile. The stand has to be in place before step
    // 300, when the entry with delay -1 begins to wait for a clear field.
    Stand* hostile = addStand(11003);
    runUntilStep(300);
    EXPECT_EQ(level->getEntryIndex(), 1u);
    EXPECT_TRUE(level->isWaitingForClear());
    runUntilStep(900);
    EXPECT_EQ(level->getEntryIndex(), 1u);
    hostile->removeFromParent();
    // The next check, at 16.0 s, finds the field clear and releases entry 2
    // (not entry 1 again); it waits its 5 s.
    runUntilStep(960);
    EXPECT_EQ(level->getEntryIndex(), 2u);
    EXPECT_FALSE(level->isWaitingForClear());
    runUntilStep(1259);
    EXPECT_EQ(level->getEntryIndex(), 2u);
    // The 5 s of entry 2 count from its release at step 960, not from the moment the field became
    // clear: 960 + 300 = 1260.
    runUntilStep(1260);
    EXPECT_EQ(level->getEntryIndex(), 3u);
}

TEST_F(GameLevelTest, AnEntryOfAnUnknownTypeCreatesNothingButStillWaits)
{
    startLevel({nothingThenWait(0), LevelEntry{4, 2, 50, 3}, nothingThenWait(1)});
    runUntilStep(299);
    const std::size_t before = level->getChildrenCount();
    runUntilStep(300);
    EXPECT_EQ(level->getChildrenCount(), before);
    runUntilStep(479);
    EXPECT_EQ(level->getEntryIndex(), 1u);
    runUntilStep(480);
    EXPECT_EQ(level->getEntryIndex(), 2u);
}

TEST_F(GameLevelTest, CompletionCountsHostileObjectsAndAstronautsOnly)
{
    // One tag and whether an object carrying it keeps the level from completing. The rows sit on
    // both sides of each limit: 10001 to 19999 and 50101 to 50199 block, while 10000, 20000, 50100
    // and 50200 do not.
    struct Case {
        int tag;
        bool blocks;
    };
    const Case cases[] = {
        {10001, true},  {11005, true},  {11510, true},  {19999, true},  {50101, true},  {50199, true},  {10000, false},
        {20000, false}, {30000, false}, {50000, false}, {50100, false}, {50200, false}, {50300, false}, {50500, false},
    };
    for (const Case& c : cases) {
        // The cases share one test body, so the fixture is torn down and set up by hand. Without
        // this, a level already cleared by one case would be carried into the next.
        TearDown();
        SetUp();
        stepsRun = 0;
        startLevel({nothingThenWait(0), nothingThenWait(1)});
        Stand* stand = addStand(c.tag);
        // The stream ends at 6.0 s; the check at 7.0 s may complete the level.
        runUntilStep(419);
        EXPECT_NE(ship()->getCharacterState(), kStateLevelCleared) << c.tag;
        runUntilStep(420);
        EXPECT_EQ(ship()->getCharacterState() == kStateLevelCleared, !c.blocks) << c.tag;
        // Removing the stand must be enough to complete the level at the next check, one second
        // later. This shows that the stand alone was blocking and that the check keeps running
        // while the field is occupied.
        if (c.blocks) {
            stand->removeFromParent();
            runUntilStep(480);
            EXPECT_EQ(ship()->getCharacterState(), kStateLevelCleared) << c.tag;
        }
    }
}

TEST_F(GameLevelTest, ALevelWithoutEntriesNeverCompletes)
{
    // An empty list is not the same as a finished stream. A level with two short entries completes
    // at step 420, but this one is still open at step 900.
    startLevel({});
    runUntilStep(900);
    EXPECT_NE(ship()->getCharacterState(), kStateLevelCleared);
}

TEST_F(GameLevelTest, CompletionFadesTheMusicAndHandsOverToTheSceneHalfASecondLater)
{
    startLevel({nothingThenWait(0), nothingThenWait(1)});
    level->getChildByTag(GameRules::kShipTag)->unscheduleAllSelectors();
    runUntilStep(420);
    ASSERT_EQ(ship()->getCharacterState(), kStateLevelCleared);
    EXPECT_FALSE(level->isScheduled(&GameLevel::levelProgressCheck));
    const eng::Vec2 before = ship()->getPosition();
    runUntilStep(449);
    EXPECT_EQ(ship()->numberOfRunningActions(), 0u);
    // At 7.5 s the scene starts the ship's flight out.
    runUntilStep(450);
    EXPECT_GT(ship()->numberOfRunningActions(), 0u);
    runUntilStep(600);
    EXPECT_NE(ship()->getPosition(), before);
}

TEST_F(GameLevelTest, PanicModeHoldsCompletionUntilTheShipAsksAgain)
{
    startLevel({nothingThenWait(0), nothingThenWait(1)});
    // Must be set before step 420, because the check at 7.0 s is the one that has to meet panic
    // mode.
    GameManager::sharedGameManager()->setPanicMode(true);
    runUntilStep(420);
    EXPECT_NE(ship()->getCharacterState(), kStateLevelCleared);
    // The periodic check is gone: nothing happens on its own.
    EXPECT_FALSE(level->isScheduled(&GameLevel::levelProgressCheck));
    GameManager::sharedGameManager()->setPanicMode(false);
    runUntilStep(900);
    EXPECT_NE(ship()->getCharacterState(), kStateLevelCleared);
    // The direct call completes the level at once, without another step, because the stream has
    // ended and the field is clear.
    level->levelProgressCheck();
    EXPECT_EQ(ship()->getCharacterState(), kStateLevelCleared);
}

TEST_F(GameLevelTest, ScorePicturesFloatUpAndGo)
{
    startLevel({nothingThenWait(0), nothingThenWait(0), nothingThenWait(60)});
    runUntilStep(300);
    ASSERT_EQ(level->getEntryIndex(), 2u);
    struct Case {
        int points;
        const char* frame;
    };
    for (const Case& c : {Case{8000, "Points-1UP.png"}, Case{100, "Points-100.png"}}) {
        eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(c.frame);
        ASSERT_NE(frame, nullptr) << c.frame;
        level->showPoints(c.points, {50, 60});
        auto* picture = dynamic_cast<eng::Sprite*>(level->getChildByTag(GameRules::kPointsTagBase + 2));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isFrameDisplayed(frame)) << c.points;
        EXPECT_EQ(picture->getZOrder(), GameLevel::kPointsZ);
        const int start = stepsRun;
        runUntilStep(start + 60);
        EXPECT_NEAR(picture->getPosition().y, 84, 0.01);
        EXPECT_NEAR(picture->getPosition().x, 50, 0.01);
        runUntilStep(start + 91);
        EXPECT_EQ(level->getChildByTag(GameRules::kPointsTagBase + 2), nullptr) << c.points;
    }
    // A score without a picture shows nothing.
    level->showPoints(12345, {50, 60});
    EXPECT_EQ(level->getChildByTag(GameRules::kPointsTagBase + 2), nullptr);
}

TEST_F(GameLevelTest, BackgroundsScrollAgainstTheShipExceptTheFixedBossPictures)
{
    struct Case {
        int area, level;
        bool fixed;
    };
    const Case cases[] = {{1, 1, false}, {1, 4, true}, {2, 4, true}, {3, 4, false}, {7, 4, true}, {8, 4, false}};
    const eng::Size field = GameManager::sharedGameManager()->contentSize();
    const float w = field.width, h = field.height;
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        scene = GameScene::create();
        const LevelDefinition* definition = LevelCatalogue::find(c.area, c.level);
        ASSERT_NE(definition, nullptr);
        eng::RefPtr<GameLevel> made = GameLevel::create(*definition);
        scene->addLevel(made.get());
        eng::Director::instance().runWithScene(scene.get());
        level = made.get();
        runSteps(59);
        EXPECT_EQ(level->getChildByTag(GameLevel::kSpaceTag), nullptr);
        // Shown at 1.0 s and placed by the step of the same frame. The ship
        // waits hidden at the left edge until 3.0 s: dx = w / 2.
        for (int frame = 0; frame < 2; ++frame) {
            runSteps(1);
            eng::Node* picture = level->getChildByTag(GameLevel::kLevelPictureTag);
            ASSERT_NE(picture, nullptr);
            const float half = picture->getContentSize().height / 2;
            const float dx = w / 2 - ship()->getPosition().x, dy = h / 2 - ship()->getPosition().y;
            const eng::Vec2 expected =
                c.fixed ? eng::Vec2{w / 2, half} : eng::Vec2{0.0625f * dx + w / 2, 0.0625f * dy + h / 2};
            EXPECT_EQ(picture->getPosition(), expected) << c.area << "-" << c.level;
            EXPECT_EQ(level->getChildByTag(GameLevel::kSpaceTag)->getPosition(),
                      (eng::Vec2{0.09375f * dx - w / 2, 0.09375f * dy - h / 2}));
            EXPECT_EQ(level->getChildByTag(GameLevel::kStarsTag)->getPosition(),
                      (eng::Vec2{0.125f * dx - w / 2, 0.125f * dy - h / 2}));
        }
    }
}

TEST_F(GameLevelTest, TheCollisionTargetCoversTwiceThePlayField)
{
    startLevel({});
    const eng::Size field = GameManager::sharedGameManager()->contentSize();
    auto* grid = dynamic_cast<eng::RenderTarget*>(level->getChildByTag(GameRules::kDetectionGridTag));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid, level->getDetectionGrid());
    EXPECT_EQ(grid->getPixelsWide(), int(2 * field.width));
    EXPECT_EQ(grid->getPixelsHigh(), int(2 * field.height));
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(grid->getZOrder(), GameLevel::kDetectionGridZ);
    EXPECT_EQ(grid->getPosition(), (eng::Vec2{field.width, field.height}));
}

TEST_F(GameLevelTest, TheShipWaitsHiddenAtTheLeftEdgeAndSpawnShuttleFliesItToTheCentre)
{
    startLevel({});
    const eng::Size field = GameManager::sharedGameManager()->contentSize();
    GameCharacter* s = ship();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->getZOrder(), GameLevel::kShipZ);
    EXPECT_EQ(s->getPosition(), (eng::Vec2{0, field.height / 2}));
    // With its timers stopped, the ship can only be moved by the direct call to spawnShuttle
    // below.
    s->unscheduleAllSelectors();
    level->spawnShuttle();
    // The call itself moves nothing. The flight is carried out by the steps that follow and takes
    // at most 90 of them, 1.5 s.
    EXPECT_EQ(s->getPosition(), (eng::Vec2{0, field.height / 2}));
    runSteps(90);
    EXPECT_NEAR(s->getPosition().x, field.width / 2, 0.01);
    EXPECT_NEAR(s->getPosition().y, field.height / 2, 0.01);
}

// An object that, when stepped, notes which of the list it is handed the
// level answers as the player's shots and the ship meeting a box over the
// whole field, then runs its action.
class PickWatcher : public GameCharacter {
  public:
    static eng::RefPtr<PickWatcher> create() { return eng::createWithInit<PickWatcher>(); }
    void updateStateWithDeltaTime(float, const GameObjectList& objects) override
    {
        auto* level = GameLevel::from(getParent());
        const bool handed = level != nullptr && level->handsOut(objects);
        seen = handed ? std::vector<int>{} : std::vector<int>{-1};
        if (handed) {
            std::vector<ShotGrid::Item> near;
            level->shotsMeeting({{-1e4f, -1e4f}, {2e4f, 2e4f}}, nullptr, near);
            for (const ShotGrid::Item& item : near)
                seen.push_back(item.character->getTag());
        }
        const GameObjectList copy = objects;
        copyPicked = level != nullptr && level->handsOut(copy);
        if (then) then();
    }
    std::vector<int> seen;
    bool copyPicked = true;
    std::function<void()> then;
};

TEST_F(GameLevelTest, EachStepPicksThePlayersShotsAndTheShipInTheListsOrder)
{
    startLevel({});
    level->getChildByTag(GameRules::kShipTag)->unscheduleAllSelectors();
    // Both edges of the shot band, tags just outside it, and a shot-tagged
    // node that is no character.
    for (int tag : {30000, 29999, 35000, 40001, 40000})
        addStand(tag);
    level->addChild(eng::Sprite::create().get(), 10, 31000);
    eng::RefPtr<PickWatcher> late = PickWatcher::create();
    eng::RefPtr<PickWatcher> early = PickWatcher::create();
    // Stepped first (the walk runs from the last child), early fires a shot.
    level->addChild(late.get(), 5, 20000);
    level->addChild(early.get(), 20, 20001);
    early->then = [this] { addStand(36000); };
    runSteps(1);

    const std::vector<int> before = {30000, 35000, 40000, GameRules::kShipTag};
    const std::vector<int> after = {30000, 35000, 40000, 36000, GameRules::kShipTag};
    EXPECT_EQ(early->seen, before);
    EXPECT_EQ(late->seen, after);
    EXPECT_FALSE(early->copyPicked);
    EXPECT_FALSE(late->copyPicked);
    EXPECT_FALSE(level->handsOut(GameObjectList(level->getChildren().begin(), level->getChildren().end())));
}

// An object that, when stepped, notes the characters of the list it is
// handed (empty entries skipped) and the level's characters at that moment,
// then changes the list.
class ListWatcher : public GameCharacter {
  public:
    static eng::RefPtr<ListWatcher> create() { return eng::createWithInit<ListWatcher>(); }
    void updateStateWithDeltaTime(float, const GameObjectList& objects) override
    {
        handed.clear();
        for (const eng::RefPtr<eng::Node>& node : objects) {
            if (GameCharacter::from(node.get()) != nullptr) handed.push_back(node.get());
        }
        children.clear();
        for (const eng::RefPtr<eng::Node>& node : getParent()->getChildren()) {
            if (GameCharacter::from(node.get()) != nullptr) children.push_back(node.get());
        }
        ++turns;
        if (then) then(*this);
    }
    std::vector<const eng::Node*> handed, children;
    int turns = 0;
    std::function<void(ListWatcher&)> then;
};

// Each object is handed the level's characters as they stand when its turn
// begins, whatever the objects stepped before it removed, added or
// reordered, and however many leave in one step.
TEST_F(GameLevelTest, EveryObjectSeesTheCharactersAsTheyStandWhenItsTurnBegins)
{
    startLevel({});
    level->getChildByTag(GameRules::kShipTag)->unscheduleAllSelectors();
    std::vector<ListWatcher*> watchers;
    for (int i = 0; i < 12; ++i) {
        eng::RefPtr<ListWatcher> watcher = ListWatcher::create();
        level->addChild(watcher.get(), 10 + i % 3, 20000 + i);
        watchers.push_back(watcher.get());
        // A sprite between them, which no object is handed.
        level->addChild(eng::Sprite::create().get(), 10 + i % 3, 60000 + i);
    }
    // The walk runs from the last child: watchers 11, 8, 5, 2 (z 12), then
    // 10, 7, 4, 1 (z 11), then 9, 6, 3, 0.
    const auto removeTag = [](int tag) { return [tag](ListWatcher& w) { w.getParent()->removeChildByTag(tag); }; };
    watchers[11]->then = removeTag(20005);                            // one not yet stepped leaves
    watchers[8]->then = [](ListWatcher& w) { w.removeFromParent(); }; // leaves in its own turn
    watchers[7]->then = [this](ListWatcher&) {
        addStand(20100);                                         // a character joins at z 10
        level->addChild(eng::Sprite::create().get(), 11, 60100); // a sprite joins
    };
    watchers[4]->then = [this](ListWatcher&) {
        level->reorderChild(level->getChildByTag(20000), 12); // one not yet stepped moves on top
        level->removeChildByTag(20100);                       // the joined one leaves again
    };
    watchers[2]->then = [this](ListWatcher&) {
        // Two not yet stepped and one stepped leave, one joins.
        for (int tag : {20001, 20010, 20011})
            level->removeChildByTag(tag);
        addStand(20101);
    };
    runSteps(1);

    for (std::size_t i = 0; i < watchers.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 5 || i == 8 || i == 10 || i == 11 || i == 1) continue; // freed or left before their turn
        EXPECT_EQ(watchers[i]->turns, 1);
        EXPECT_EQ(watchers[i]->handed, watchers[i]->children);
    }
    // The list closed up: the level's children hold no empty slot.
    std::size_t characters = 0;
    for (const eng::RefPtr<eng::Node>& child : level->getChildren()) {
        ASSERT_NE(child, nullptr);
        characters += GameCharacter::from(child.get()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(level->getChildrenCount(), level->getChildren().size());
    // 12 watchers, the ship and a stand; 20005, 20008, 20001, 20010 and 20011 gone.
    EXPECT_EQ(characters, std::size_t(12 + 1 + 1 - 5));
}

// A level reports to the play events it was handed, and hands them to
// every object it releases: a released enemy that lost them could no longer
// show its points.
class RecordingEvents : public PlayEvents {
  public:
    void levelWon() override { ++won; }
    void gameOver() override {}
    void pauseRequested() override {}
    void restartLevel() override {}
    void nextLevel() override {}
    void showPoints(int, eng::Vec2) override {}
    void shipSpawned() override { ++spawned; }
    void shipRelaunched() override {}
    void intrusionEnded() override {}
    int won = 0;
    int spawned = 0;
};

TEST_F(GameLevelTest, TheLevelReportsItsWinAndReadySignAndHandsItsEventsToWhatItReleases)
{
    RecordingEvents events;
    startLevel({nothingThenWait(0), LevelEntry{3, 4, 50, 1}, nothingThenWait(1)});
    level->setPlayEvents(&events);
    EXPECT_EQ(ship()->getPlayEvents(), &events);
    level->getChildByTag(GameRules::kShipTag)->unscheduleAllSelectors();
    runUntilStep(100);
    EXPECT_EQ(events.spawned, 0);
    runUntilStep(130);
    EXPECT_EQ(events.spawned, 1) << "the ready sign 2 s after the start";
    runUntilStep(301);
    auto* glider = GameCharacter::from(level->getChildByTag(11100 + 1));
    ASSERT_NE(glider, nullptr);
    EXPECT_EQ(glider->getPlayEvents(), &events);
    glider->removeFromParent(true);
    runUntilStep(600);
    EXPECT_EQ(events.won, 1);
    EXPECT_EQ(events.spawned, 1);
}

// A kind's first appearance in play must not read its animation list: the
// level reads every list it can need when it is made, those of the kinds a
// boss adds as minions included. Every kind a level entry can make, the bug
// a scout releases and every power-up a death can drop are made here after
// a level without entries; none may read another file.
TEST_F(GameLevelTest, ALevelReadsTheAnimationListsOfEverythingThatCanJoinItWhenItIsMade)
{
    GameManager* manager = GameManager::sharedGameManager();
    const std::size_t before = manager->animationListsRead();
    startLevel({});
    const std::size_t read = manager->animationListsRead();
    EXPECT_GT(read, before) << "the lists are read with the level, before its first step";

    for (const ObjectFactory::Row& row : ObjectFactory::rows()) {
        level->createObject(row.type, 1, 50);
        EXPECT_EQ(manager->animationListsRead(), read) << row.entryName;
    }
    ASSERT_NE(BubbleBug::create(), nullptr);
    EXPECT_EQ(manager->animationListsRead(), read) << "the scout's bug";
    using enum PowerUpDrop;
    for (PowerUpDrop drop : {kAutofire, kOneUp, kFuel, kShields}) {
        ASSERT_NE(EnemyDeath::dropPowerUp(drop, level, {100, 100}), nullptr);
        EXPECT_EQ(manager->animationListsRead(), read) << "power-up " << int(drop);
    }
}

} // namespace
