// A records entry opens the run that made it: the autopilot clears 1-1 in a
// game the application records, the level's best names that run's cut of
// 1-1, and the Records screen plays it back (touch, keys, gamepad) as it was
// played. Files no entry names go; an entry whose file has gone forgets it.
#include "scenes/ScenesFixture.h"

#include "autopilot/Autopilot.h"
#include "manager/GameRules.h"
#include "records/RecordKeeper.h"
#include "replay/ReplayCodec.h"
#include "scenes/RecordsLayer.h"
#include "ui/PauseLayer.h"

#include <filesystem>

namespace {

class RecordsReplayTest : public ScenesFixture {
  protected:
    void SetUp() override
    {
        ScenesFixture::SetUp();
        app.setRecording(true);
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        runSteps(2);
    }
    void TearDown() override
    {
        eng::KeyboardControls::instance().releaseAll();
        if (app.replayRecorder() != nullptr) app.replayRecorder()->detach();
        ScenesFixture::TearDown();
    }
    RecordKeeper& keeper() const { return manager()->getRecords(); }

    // The autopilot plays 1-1 until it has won it and 1-2 has begun; then
    // the player ends the game from the pause menu.
    void clearTheFirstLevelAndEndTheGame()
    {
        manager()->setCurrentAreaA(1);
        manager()->setCurrentAreaB(1);
        start(kGameScene);
        eng::RefPtr<Autopilot> pilot = Autopilot::create();
        pilot->start();
        for (int step = 0; step < 20 * 60 * 60 && manager()->getCurrentAreaB() == 1; ++step)
            runSteps(1);
        runSeconds(1);
        pilot->stop();
        ASSERT_EQ(manager()->getCurrentAreaB(), 2) << "the autopilot won 1-1";
        manager()->pause();
        runSteps(1);
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        auto* menu = dynamic_cast<PauseLayer*>(scene->getChildByTag(GameRules::kPauseTag));
        ASSERT_NE(menu, nullptr);
        menu->endGameButtonTap(nullptr);
        menu->endGameButtonTap(nullptr);
        runSteps(2);
    }

    RecordsLayer* levelsPage()
    {
        start(kRecordsScene);
        runSteps(1);
        auto* records = layer<RecordsLayer>();
        if (records == nullptr) return nullptr;
        records->showPage(RecordsLayer::Page::Levels);
        records->setFocused(0);
        return records;
    }

    // Frames as the platform runs them until the watch has ended.
    void watchToTheEnd(const ReplayWatch& watch)
    {
        for (int frame = 0; frame < 20 * 60 * 60 && watch.isWatching(); ++frame)
            eng::Director::instance().runFrame(1.0 / 60.0);
    }

    GameApplication app;
};

TEST_F(RecordsReplayTest, ALevelsBestOpensTheRunThatClearedIt)
{
    clearTheFirstLevelAndEndTheGame();
    const LevelBest& best = *keeper().records().level(1, 1);
    ASSERT_GT(best.bestStars, 0);
    ASSERT_FALSE(best.replay.empty());
    Replay kept;
    std::string error;
    ASSERT_TRUE(replaycodec::readFile(app.recordReplays()->pathOf(best.replay), kept, error)) << error;
    EXPECT_EQ(kept.kind, Replay::Kind::Level);

    // The same run as the library's recent one: its first level.
    const std::vector<KeptReplay> listed = app.replayLibrary()->list();
    const auto recent = std::find_if(listed.begin(), listed.end(),
                                     [](const KeptReplay& k) { return k.slot == KeptReplay::Slot::Recent; });
    ASSERT_NE(recent, listed.end());
    Replay run;
    ASSERT_TRUE(app.replayLibrary()->load(*recent, run, error)) << error;
    ASSERT_GE(run.segments.size(), 2u);
    EXPECT_EQ(kept.segments.front(), run.segments.front());

    RecordsLayer* records = levelsPage();
    ASSERT_NE(records, nullptr);
    ASSERT_NE(records->getLevelWatch(), nullptr) << "1-1 shows its watch button";
    tap(records->getLevelWatch());
    ASSERT_TRUE(manager()->isWatching());
    const ReplayWatch* watch = app.recordReplays()->lastWatch();
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(watch->getPlayer().replay(), kept);
    for (int i = 0; i < 3; ++i)
        press("F"); // 8x: eight steps a frame drawn
    EXPECT_EQ(watch->getSpeed(), 8);
    watchToTheEnd(*watch);
    EXPECT_TRUE(watch->getPlayer().reachedEnd()) << "played as recorded, every digest matching";
    EXPECT_EQ(watch->getPlayer().levelsCleared(), 1);
    EXPECT_EQ(watch->getPlayer().stars(), best.bestStars);
    runSteps(1);
    EXPECT_EQ(manager()->getCurrentScene(), kRecordsScene) << "the watch goes back where it began";

    // Keys and the gamepad: Enter (or A) watches the focused level, Escape
    // (or B) leaves the watch.
    struct Way {
        const char* name;
        void (*watch)();
        void (*leave)();
    };
    const Way ways[] = {
        {"keys", [] { press("Return"); }, [] { press("Escape"); }},
        {"gamepad",
         [] {
             eng::KeyboardControls::instance().gamepadButton(eng::GamepadButton::A, true);
             eng::KeyboardControls::instance().gamepadButton(eng::GamepadButton::A, false);
         },
         [] {
             eng::KeyboardControls::instance().gamepadButton(eng::GamepadButton::B, true);
             eng::KeyboardControls::instance().gamepadButton(eng::GamepadButton::B, false);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NE(levelsPage(), nullptr);
        way.watch();
        ASSERT_TRUE(manager()->isWatching());
        EXPECT_EQ(app.recordReplays()->lastWatch()->getPlayer().replay(), kept);
        runSeconds(1);
        way.leave();
        EXPECT_FALSE(manager()->isWatching());
        runSteps(1);
        EXPECT_EQ(manager()->getCurrentScene(), kRecordsScene);
    }
}

TEST_F(RecordsReplayTest, FilesNoEntryNamesGoAndEntriesForgetFilesThatWent)
{
    clearTheFirstLevelAndEndTheGame();
    const std::string linked = keeper().records().level(1, 1)->replay;
    ASSERT_FALSE(linked.empty());
    const std::filesystem::path folder = app.replayLibrary()->folder();
    // A run file nothing names (an old game pushed out of the table), and
    // the library's own files, which are not the records'.
    std::filesystem::copy_file(folder / linked, folder / "run-20200101-000000.replay");
    app.recordReplays()->tidy();
    EXPECT_FALSE(std::filesystem::exists(folder / "run-20200101-000000.replay"));
    EXPECT_TRUE(std::filesystem::exists(folder / linked));
    EXPECT_FALSE(app.replayLibrary()->list().empty());

    std::filesystem::remove(folder / linked);
    app.recordReplays()->tidy();
    EXPECT_EQ(keeper().records().level(1, 1)->replay, "");
    RecordsLayer* records = levelsPage();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->getLevelWatch(), nullptr);
    press("Return");
    EXPECT_FALSE(manager()->isWatching());
}

} // namespace
