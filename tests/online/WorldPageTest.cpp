// The online boards on screen: the Records screen's World page listing what
// the real server verified, the player's runs' verdicts (a refused one with
// its reason), an entry's replay downloaded and watched, by keys and by
// touch; the one question on the title; the Options switch. Screenshots of
// the page at a phone's and a desktop's size are written too
// (ASTRO_SCREENSHOT_DIR keeps them).
#include "OnlineFixture.h"

#include "input/TouchDispatcher.h"
#include "scenes/OnlineQuestionLayer.h"
#include "scenes/OptionsLayer.h"
#include "scenes/RecordsLayer.h"
#include "scenes/TitleLayer.h"
#include "scenes/WorldPage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Looks at the running scene's direct children and no deeper. Null means that there is no scene
// yet or that another one is showing, which lets callers step the game until the layer they want
// appears.
template <class L> L* layer()
{
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (const eng::RefPtr<eng::Node>& child : scene->getChildren()) {
        if (auto* found = dynamic_cast<L*>(child.get())) return found;
    }
    return nullptr;
}

// Searches depth first, starting with the node itself. A null node gives null, so the result of
// layer can be passed straight in even when that layer is not on screen.
template <class N> N* find(eng::Node* node)
{
    if (node == nullptr) return nullptr;
    if (auto* found = dynamic_cast<N*>(node)) return found;
    for (const eng::RefPtr<eng::Node>& child : node->getChildren()) {
        if (N* found = find<N>(child.get())) return found;
    }
    return nullptr;
}

void press(const std::string& key)
{
    eng::KeyboardControls::instance().keyDown(key);
    eng::KeyboardControls::instance().keyUp(key);
}

// The point is given in the coordinates of the node and converted to world space, where the
// dispatcher works. Began and ended share one id, which then goes up, so two taps are never taken
// for the same finger.
void tapAt(const eng::Node* space, eng::Vec2 at)
{
    static int id = 1;
    const eng::Vec2 world = space->convertToWorldSpace(at);
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    touches.touchBegan(id, world);
    touches.touchEnded(id++, world);
}

class WorldPageTest : public OnlineFixture {
  protected:
    // The 1-1 board of a server that verified one run of the autopilot's.
    void SetUp() override
    {
        OnlineFixture::SetUp();
        server_ = std::make_unique<LocalServer>();
        // The server must be running first, as its address is what the client is started with.
        startClient(server_->url());
        GameManager::sharedGameManager()->setOnlineBoards(&service());
        ASSERT_TRUE(playLevel(1, 1));
        const std::optional<OnlineVerdict> first = verdict();
        ASSERT_TRUE(first && first->accepted) << service().status().lastError;
        // Keeps the score from the server's verdict, so the board lines are compared with what the
        // server accepted.
        score_ = first->score;
    }
    void TearDown() override
    {
        // The game manager holds a plain pointer to the service, so it is cleared before the base
        // class tears down. The server goes last, after the client's side has been taken down.
        GameManager::sharedGameManager()->setOnlineBoards(nullptr);
        OnlineFixture::TearDown();
        server_.reset();
    }

    // The Records screen turned to its World page with the keys.
    WorldPage* openWorld()
    {
        GameManager::sharedGameManager()->runSceneWithID(kRecordsScene);
        // The wait is bounded: if the screen does not appear within 600 steps, the null check
        // below ends the attempt and the caller's assertion reports it.
        for (int step = 0; step < 600 && layer<RecordsLayer>() == nullptr; ++step)
            runSteps(1);
        runSteps(1);
        RecordsLayer* records = layer<RecordsLayer>();
        if (records == nullptr) return nullptr;
        // The page arrow's taps: Right moves within the levels' grid first.
        const eng::Node* forward = records->getChildByTag(RecordsLayer::kPageForwardTag);
        if (forward == nullptr || forward->getChildren().empty()) return nullptr;
        // One tap fewer than there are pages leads from the first page to the last. The position
        // of the arrow's first child is in the arrow's own coordinates, hence the arrow as the
        // tap's space.
        for (int i = 0; i < RecordsLayer::kPages - 1; ++i)
            tapAt(forward, forward->getChildren().front()->getPosition());
        if (records->getPage() != RecordsLayer::Page::World) return nullptr;
        return find<WorldPage>(records);
    }
    // Steps the game (the page looks for answers each step) until `done`.
    bool stepUntil(const std::function<bool()>& done)
    {
        // A step runs before each look at the condition, so a reply that has already arrived still
        // gets a step in which the page can take it up.
        return eventually([&] {
            runSteps(1);
            return done();
        });
    }

    // Held by pointer so that TearDown can destroy it at a chosen moment, after the base class is
    // done.
    std::unique_ptr<LocalServer> server_;
    long long score_ = 0;
};

TEST_F(WorldPageTest, ListsTheVerifiedRunAndWatchesItsReplayWithTheKeys)
{
    WorldPage* world = openWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(WorldPage::boardName(world->getBoard()), "game");
    // The run was played on level 1-1, so the "game" board is truly empty. Waiting for the note
    // tells an answered empty board from one still loading.
    ASSERT_TRUE(stepUntil([&] { return world->boardNote() == "NO RUNS ON THIS BOARD YET"; })) << world->boardNote();

    press("Right"); // on the board line: the next board
    EXPECT_EQ(WorldPage::boardName(world->getBoard()), "1-1");
    ASSERT_TRUE(stepUntil([&] { return !world->entryLines().empty(); })) << world->statusLine();
    // With a score of 1200 and 3 stars the line would read "1. PILOT 1200 3*".
    EXPECT_EQ(world->entryLines().front(),
              "1. PILOT " + std::to_string(score_) + " " + std::to_string(played().segments[0].stars) + "*");
    EXPECT_EQ(world->statusLine(), "1-1 LISTED " + std::to_string(score_));

    press("Return"); // on the board line: the period
    EXPECT_TRUE(world->isWeek());
    ASSERT_TRUE(stepUntil([&] { return !world->entryLines().empty(); })) << "a run of today is this week's too";

    // Down leaves the board line for the first entry, where Return means watching and no longer
    // the period.
    press("Down");
    press("Return");
    ASSERT_TRUE(stepUntil([] { return GameManager::sharedGameManager()->isWatching(); }))
        << "the entry's replay is downloaded and watched";
}

TEST_F(WorldPageTest, TouchChoosesTheBoardAndWatchesAnEntryOnTheSecondTap)
{
    WorldPage* world = openWorld();
    ASSERT_NE(world, nullptr);
    const eng::Size screen = GameManager::sharedGameManager()->contentSize();
    const float cx = float(int(screen.width / 2));
    // The board line lies 26 points below the top and the first entry is tapped 10 points lower.
    // On a screen 320 points high that is 294 and 284.
    const float boardLine = float(int(screen.height)) - 26;
    tapAt(world, {cx - 30, boardLine}); // the right arrow
    EXPECT_EQ(WorldPage::boardName(world->getBoard()), "1-1");
    ASSERT_TRUE(stepUntil([&] { return !world->entryLines().empty(); }));
    tapAt(world, {cx, boardLine - 10}); // the first entry: focused
    // The first tap merely moves the focus to entry 1; the check after it makes sure that nothing
    // is being watched yet.
    EXPECT_EQ(world->getFocused(), 1);
    EXPECT_FALSE(GameManager::sharedGameManager()->isWatching());
    tapAt(world, {cx, boardLine - 10}); // again: watched
    ASSERT_TRUE(stepUntil([] { return GameManager::sharedGameManager()->isWatching(); }));
}

TEST_F(WorldPageTest, ARefusedRunShowsItsReason)
{
    // A copy, so the good run in played stays as it was. Moving the inputs 60 steps later makes
    // the replay play out differently from what it claims, which the server reports as diverged.
    Replay tampered = played();
    for (ReplayInput& input : tampered.segments[0].inputs)
        input.step += 60;
    service().runFinished(service().runStarting(), tampered);
    // One verdict is from the run played in SetUp, the second from the tampered one.
    ASSERT_TRUE(eventually([&] { return service().status().verdicts.size() == 2; }));
    WorldPage* world = openWorld();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(stepUntil([&] { return world->statusLine().starts_with("1-1 REFUSED: diverged"); }))
        << world->statusLine();
}

TEST_F(WorldPageTest, TheTitleAsksOnceBeforeARunLeavesAndOptionsSwitchesIt)
{
    OnlineSettings settings = service().settings();
    // The run in SetUp was sent and verified, so consent has to be put back to unasked before the
    // title has anything to ask.
    settings.consent = OnlineSettings::Consent::Unasked;
    service().setSettings(settings);
    service().runFinished(service().runStarting(), played());

    struct Case {
        const char* name;
        std::vector<std::string> keys;
        OnlineSettings::Consent after;
    };
    // The order matters: Escape leaves the consent unasked, so the question can come up again for
    // the second case. Answering Yes first would settle it.
    const Case cases[] = {
        {"Escape: not now", {"Escape"}, OnlineSettings::Consent::Unasked},
        {"Left to Yes, Enter", {"Left", "Return"}, OnlineSettings::Consent::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service().runFinished(service().runStarting(), played());
        // Marks the name as already asked for, leaving the online question as the one to be shown.
        GameManager::sharedGameManager()->getRecords().records().setNameAsked();
        GameManager::sharedGameManager()->runSceneWithID(kTitleScene);
        runSteps(2);
        OnlineQuestionLayer* question = find<OnlineQuestionLayer>(layer<TitleLayer>());
        ASSERT_NE(question, nullptr);
        for (const std::string& key : c.keys)
            press(key);
        runSteps(1);
        EXPECT_EQ(find<OnlineQuestionLayer>(layer<TitleLayer>()), nullptr);
        EXPECT_EQ(service().settings().consent, c.after);
    }

    // Options: the switch turns publishing off (and keeps the question away).
    GameManager::sharedGameManager()->runSceneWithID(kOptionsScene);
    runSteps(2);
    OptionsLayer* options = layer<OptionsLayer>();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->onlineButton(), nullptr);
    options->onlineButton()->activate();
    EXPECT_EQ(options->getPage(), OptionsLayer::Page::Online);
    EXPECT_EQ(options->serverText(), server_->url());
    ASSERT_NE(options->publishButton(), nullptr);
    // The first press goes from Yes to Never, not back to Unasked, and the second returns to Yes.
    // Both are read from the settings file, which proves that the switch saves at once.
    options->publishButton()->activate();
    EXPECT_EQ(OnlineSettings::load(storeDir().string()).consent, OnlineSettings::Consent::Never);
    options->publishButton()->activate();
    EXPECT_EQ(OnlineSettings::load(storeDir().string()).consent, OnlineSettings::Consent::Yes);
}

// The page as a phone in landscape and a desktop window show it.
class WorldScreenshotTest : public WorldPageTest, public ::testing::WithParamInterface<eng::Size> {
  protected:
    [[nodiscard]] eng::Size windowPixels() const override { return GetParam(); }
    // A file is named after the picture and the window, such as "world-844x390.png", so the sizes
    // do not overwrite one another. A failed assertion in here leaves this function but not the
    // test that called it.
    void shoot(const std::string& what)
    {
        // Without the variable the picture goes to the store folder of the test.
        const char* kept = std::getenv("ASTRO_SCREENSHOT_DIR");
        const std::string name =
            what + "-" + std::to_string(int(GetParam().width)) + "x" + std::to_string(int(GetParam().height)) + ".png";
        const std::string file = kept != nullptr ? std::string(kept) + "/" + name : (storeDir() / name).string();
        ASSERT_TRUE(saveFrame(file));
        // A size floor catches an empty or cut off file; it says nothing about what the picture
        // shows.
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
    }
};

TEST_P(WorldScreenshotTest, ThePageDrawsAtThisSize)
{
    WorldPage* world = openWorld();
    ASSERT_NE(world, nullptr);
    press("Right");
    ASSERT_TRUE(stepUntil([&] { return !world->entryLines().empty(); }));
    // Moves the focus to the first entry, so the picture shows the page with an entry chosen.
    press("Down");
    runSteps(1);
    shoot("world");

    // The Options screen with its way to the Online page, and the page.
    GameManager::sharedGameManager()->runSceneWithID(kOptionsScene);
    for (int step = 0; step < 600 && layer<OptionsLayer>() == nullptr; ++step)
        runSteps(1);
    runSteps(1);
    OptionsLayer* options = layer<OptionsLayer>();
    ASSERT_NE(options, nullptr);
    shoot("options");
    ASSERT_NE(options->onlineButton(), nullptr);
    options->onlineButton()->activate();
    runSteps(1);
    shoot("options-online");

    // The question on the title.
    OnlineSettings settings = service().settings();
    settings.consent = OnlineSettings::Consent::Unasked;
    service().setSettings(settings);
    service().runFinished(service().runStarting(), played());
    GameManager::sharedGameManager()->getRecords().records().setNameAsked();
    GameManager::sharedGameManager()->runSceneWithID(kTitleScene);
    // Waits for the question itself and not just the title, since the question may come up some
    // steps after its layer.
    for (int step = 0; step < 600 && find<OnlineQuestionLayer>(layer<TitleLayer>()) == nullptr; ++step)
        runSteps(1);
    ASSERT_NE(find<OnlineQuestionLayer>(layer<TitleLayer>()), nullptr);
    shoot("question");
}

// Four pictures are taken at each of three sizes, which makes twelve files in all.
INSTANTIATE_TEST_SUITE_P(Sizes, WorldScreenshotTest,
                         ::testing::Values(eng::Size{844, 390}, eng::Size{1280, 720}, eng::Size{1920, 1080}));

} // namespace
