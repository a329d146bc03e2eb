// The desktop program with the online boards keeps every finished run as
// the game without them does (the replay library, and the file a records
// entry opens) and also hands it to the boards.
#include "OnlineFixture.h"

#include "autopilot/Autopilot.h"
#include "manager/GameRules.h"
#include "online/OnlineApplication.h"
#include "records/RecordKeeper.h"
#include "ui/PauseLayer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class OnlineApplicationTest : public OnlineFixture {
  protected:
    void TearDown() override
    {
        eng::KeyboardControls::instance().releaseAll();
        if (app.replayRecorder() != nullptr) app.replayRecorder()->detach();
        OnlineFixture::TearDown();
    }
    OnlineApplication app;
};

TEST_F(OnlineApplicationTest, AFinishedRunIsKeptForTheRecordsAndHandedToTheBoards)
{
    // A server nobody asked about yet: the run waits for the question.
    app.setServer("http://127.0.0.1:9");
    app.setRecording(true);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(app.online(), nullptr);
    runSteps(2);

    GameManager* manager = GameManager::sharedGameManager();
    manager->setCurrentAreaA(1);
    manager->setCurrentAreaB(1);
    manager->runSceneWithID(kGameScene);
    eng::RefPtr<Autopilot> pilot = Autopilot::create();
    pilot->start();
    for (int step = 0; step < 20 * 60 * 60 && manager->getCurrentAreaB() == 1; ++step)
        runSteps(1);
    runSeconds(1);
    pilot->stop();
    ASSERT_EQ(manager->getCurrentAreaB(), 2) << "the autopilot won 1-1";
    manager->pause();
    runSteps(1);
    auto* menu =
        dynamic_cast<PauseLayer*>(eng::Director::instance().getRunningScene()->getChildByTag(GameRules::kPauseTag));
    ASSERT_NE(menu, nullptr);
    menu->endGameButtonTap(nullptr);
    menu->endGameButtonTap(nullptr);
    runSteps(2);

    const LevelBest* best = manager->getRecords().records().level(1, 1);
    ASSERT_NE(best, nullptr);
    ASSERT_FALSE(best->replay.empty());
    EXPECT_TRUE(std::filesystem::exists(app.recordReplays()->pathOf(best->replay)))
        << "the level's best opens the run that made it";
    EXPECT_FALSE(app.replayLibrary()->list().empty()) << "the library keeps the run";
    EXPECT_TRUE(app.online()->questionPending()) << "the boards have the run, waiting for the player's answer";
}

} // namespace
