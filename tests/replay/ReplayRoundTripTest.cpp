// Runs recorded in the simulator and re-played: every golden-log level
// verifies and plays back to the same event log, a level won in the middle
// of a game verifies on its own, and a replay that was tampered with (or
// comes from elsewhere) is caught where it first goes wrong.
#include "InputScript.h"
#include "ReplayCommands.h"
#include "SimSession.h"

#include "app/GameIdentity.h"
#include "core/Director.h"
#include "input/TouchDispatcher.h"
#include "manager/GameManager.h"
#include "manager/PlayerOptions.h"
#include "platform/HeadlessPlatform.h"
#include "player/ControllerLayer.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayFingerprint.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayVerifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

namespace {

constexpr double kGoldenSeconds = 35;

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The first thrust of a replay's first level: without it the ship flies
// elsewhere.
std::size_t firstThrust(const Replay& replay)
{
    const std::vector<ReplayInput>& inputs = replay.segments[0].inputs;
    return std::size_t(std::find_if(inputs.begin(), inputs.end(),
                                    [](const ReplayInput& in) {
                                        return in.kind == ReplayInput::Kind::KeyDown &&
                                               in.key == keyForControl("thrust");
                                    }) -
                       inputs.begin());
}

struct Played {
    std::string log; // timing figures left out, as the golden logs store it
    std::optional<Replay> replay;
};

class ReplayRoundTripTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        store_ = std::filesystem::path(::testing::TempDir()) / ("replay-round-trip-" + std::to_string(::getpid()));
        std::filesystem::remove_all(store_);
        std::filesystem::create_directories(store_);
    }
    void TearDown() override { std::filesystem::remove_all(store_); }

    // The golden run of a level: seed 1, the golden input, 35 s, recorded.
    Played playGolden(int area, int level, unsigned long long seed = 1, double seconds = kGoldenSeconds)
    {
        return play(area, level, seed, seconds, goldenScript(), fresh());
    }

    static std::vector<InputAction> goldenScript()
    {
        return parseInputScript(readText(std::string(ASTRO_GOLDEN_DIR) + "/input.txt")).actions;
    }

    // A store folder whose player has chosen these controls in Options.
    std::string storeWith(const ReplayControls& controls)
    {
        const std::string folder = fresh();
        const SimOptions defaults;
        eng::HeadlessPlatform platform(defaults.windowWidth, defaults.windowHeight, folder, gameIdentity(),
                                       eng::UserStore::Durability::Scratch);
        PlayerOptions options;
        EXPECT_TRUE(options.setControls(controls.keys));
        options.setTouchSizeStep(controls.touch.sizeStep);
        options.setLeftHanded(controls.touch.leftHanded);
        eng::UserStore::instance().flush();
        return folder;
    }

    // `during` runs before each step (to touch the screen, say).
    Played play(int area, int level, unsigned long long seed, double seconds, std::vector<InputAction> actions,
                const std::string& store, const std::function<void(std::uint64_t frame)>& during = {})
    {
        SimOptions options;
        options.command = SimOptions::Command::Run;
        options.area = area;
        options.level = level;
        options.recordFile = "recording";
        options.seed = seed;
        std::ostringstream log;
        Played played;
        {
            SimSession session(options, std::move(actions), store, log, eng::UserStore::Durability::Scratch);
            while (session.frame() < SimSession::frameAt(seconds)) {
                if (during) during(session.frame());
                session.advance();
            }
            session.applyInput();
            session.printSummary();
            played.replay = session.recordedRun();
        }
        played.log = logWithoutTimings(log.str());
        return played;
    }

    // The replay played back in the simulator, as `run --replay` does.
    std::string playBack(const Replay& replay)
    {
        SimOptions options;
        options.command = SimOptions::Command::Run;
        std::ostringstream log;
        {
            SimSession session(options, {}, fresh(), log, eng::UserStore::Durability::Scratch, replay);
            ReplayPlayer* player = session.player();
            for (std::uint64_t cap = player->totalSteps() + 2; !player->done() && session.frame() < cap;) {
                if (player->step() >= player->totalSteps()) {
                    session.applyInput();
                    if (player->done()) break;
                }
                session.advance();
            }
            EXPECT_TRUE(player->reachedEnd());
            session.printSummary();
        }
        return logWithoutTimings(log.str());
    }

    std::string fresh() { return (store_ / std::to_string(runs_++)).string(); }

    std::filesystem::path store_;
    int runs_ = 0;
};

TEST_F(ReplayRoundTripTest, EveryGoldenLevelVerifiesAndPlaysBackToItsLog)
{
    ReplayVerifier verifier;
    for (int area = 1; area <= 8; ++area) {
        for (int level = 1; level <= 4; ++level) {
            const std::string name = std::to_string(area) + "-" + std::to_string(level);
            SCOPED_TRACE(name);
            const Played played = playGolden(area, level);
            const std::string golden = readText(std::string(ASTRO_GOLDEN_DIR) + "/" + name + ".jsonl");
            ASSERT_EQ(played.log, golden) << "recording changes nothing in play";
            ASSERT_TRUE(played.replay);
            EXPECT_LT(replaycodec::write(*played.replay).size(), 4096u);

            const ReplayOutcome outcome = verifier.verify(replaycodec::write(*played.replay));
            EXPECT_EQ(outcome.status, ReplayOutcome::Status::Verified) << outcome.message;
            EXPECT_EQ(outcome.steps, SimSession::frameAt(kGoldenSeconds));
            EXPECT_EQ(outcome.score, played.replay->end.score);

            EXPECT_EQ(playBack(*played.replay), golden);
        }
    }
}

// The autopilot wins levels one after another in one game scene; each such
// level, cut out of the game, plays on its own from its recorded start.
TEST_F(ReplayRoundTripTest, ALevelWonInTheMiddleOfAGameVerifiesOnItsOwn)
{
    SimOptions options;
    options.command = SimOptions::Command::Run;
    options.area = 1;
    options.level = 1;
    options.seed = 6;
    options.autopilot = true;
    options.recordFile = "recording";
    std::ostringstream log;
    std::optional<Replay> game;
    {
        SimSession session(options, {}, fresh(), log, eng::UserStore::Durability::Scratch);
        while (session.frame() < SimSession::frameAt(8 * 60))
            session.advance();
        game = session.recordedRun();
    }
    ASSERT_TRUE(game);
    ASSERT_GE(game->segments.size(), 3u) << "the autopilot wins a few levels in eight minutes";

    ReplayVerifier verifier;
    const ReplayOutcome whole = verifier.verify(*game);
    EXPECT_EQ(whole.status, ReplayOutcome::Status::Verified) << whole.message;
    EXPECT_EQ(whole.levelsCleared, int(game->segments.size()) - 1);
    for (std::size_t i = 0; i + 1 < game->segments.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const Replay level = ReplayLibrary::levelReplay(*game, i);
        ASSERT_GT(level.segments.front().stars, 0);
        const ReplayOutcome outcome = verifier.verify(level);
        EXPECT_EQ(outcome.status, ReplayOutcome::Status::Verified) << outcome.message;
        EXPECT_EQ(outcome.levelsCleared, 1);
        EXPECT_EQ(outcome.stars, level.segments.front().stars);
    }

    // Watching, the player skips the first level: the rest plays on to the
    // recorded end.
    SimOptions watch;
    watch.command = SimOptions::Command::Run;
    SimSession session(watch, {}, fresh(), log, eng::UserStore::Durability::Scratch, *game);
    ReplayPlayer* player = session.player();
    ASSERT_TRUE(player->skipToNextLevel());
    EXPECT_EQ(player->segmentIndex(), 1u);
    // A step past the record's end is a divergence, so this ends.
    while (!player->done()) {
        if (player->step() >= player->totalSteps()) session.applyInput();
        if (!player->done()) session.advance();
    }
    EXPECT_TRUE(player->reachedEnd()) << (player->divergence() ? player->divergence()->what : "");
    EXPECT_EQ(player->levelsCleared(), int(game->segments.size()) - 1) << "the level skipped counts as recorded";
}

// The program closed 20 s into a level and, launched again, resumed it from
// the store: the run goes on afresh from the level's start, with the
// generator of the new launch.
TEST_F(ReplayRoundTripTest, AResumedLevelVerifiesAfterTheLevelItCutShort)
{
    const Played before = playGolden(1, 3, 1, 20);
    const Played after = playGolden(1, 3, 99);
    ASSERT_TRUE(before.replay && after.replay);
    Replay resumed = *before.replay;
    resumed.segments.push_back(after.replay->segments.front());
    resumed.end = after.replay->end;
    ASSERT_FALSE(resumed.segments.back().start.followsOn);
    ASSERT_NE(resumed.segments[0].start.random[0], resumed.segments[1].start.random[0]);

    ReplayVerifier verifier;
    const ReplayOutcome outcome = verifier.verify(resumed);
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::Verified) << outcome.message;
    EXPECT_EQ(outcome.steps, SimSession::frameAt(20) + SimSession::frameAt(kGoldenSeconds));
    // The part before the resume is checked too.
    resumed.segments[0].checks.back().digest ^= 1;
    EXPECT_EQ(verifier.verify(resumed).status, ReplayOutcome::Status::Diverged);
}

// A player's own keys, buttons and touch layout: what a file holds that the
// default ones would play differently.
ReplayControls ownControls()
{
    ReplayControls controls;
    eng::KeyboardControlsTable& keys = controls.keys;
    keys.controls[0] = {{"J", ""}, eng::GamepadButton::LeftShoulder};
    keys.controls[1] = {{"L", ""}, eng::GamepadButton::RightShoulder};
    keys.controls[2] = {{"K", "Space"}, eng::GamepadButton::X};
    keys.controls[3] = {{"I", ""}, eng::GamepadButton::Y};
    keys.controls[4] = {{"Return", ""}, eng::GamepadButton::Back};
    controls.touch = {.sizeStep = 2, .leftHanded = true};
    return controls;
}

// The golden input pressed on the player's own keys plays the golden run:
// it records those keys, and the replay carries the bindings that make
// them steer, so it verifies and plays back to the same log. Without the
// bindings the same keys do nothing.
TEST_F(ReplayRoundTripTest, ARunOnRemappedKeysVerifiesToItsOwnLog)
{
    const ReplayControls controls = ownControls();
    const eng::KeyboardControlsTable defaults = eng::KeyboardControlsTable::defaults();
    std::vector<InputAction> script = goldenScript();
    for (InputAction& action : script) {
        if (action.kind != InputAction::Kind::Tap)
            action.key = controls.keys.of(defaults.targetOfKey(action.key)).keys[0];
    }
    const Played played = play(1, 1, 1, kGoldenSeconds, script, storeWith(controls));
    EXPECT_EQ(played.log, readText(std::string(ASTRO_GOLDEN_DIR) + "/1-1.jsonl")) << "the same play on other keys";
    ASSERT_TRUE(played.replay);
    EXPECT_EQ(played.replay->segments[0].start.controls, controls);

    Replay read;
    std::string error;
    ASSERT_TRUE(replaycodec::read(replaycodec::write(*played.replay), read, error)) << error;
    // The server's verifier runs on the defaults.
    ASSERT_TRUE(eng::KeyboardControls::instance().setTable(defaults));
    ReplayVerifier verifier;
    const ReplayOutcome outcome = verifier.verify(read);
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::Verified) << outcome.message;
    EXPECT_EQ(outcome.score, played.replay->end.score);
    EXPECT_TRUE(eng::KeyboardControls::instance().table() == defaults)
        << "the verifier gives back the bindings it found";
    EXPECT_EQ(playBack(read), played.log);

    Replay stripped = read;
    stripped.segments[0].start.controls = {};
    EXPECT_EQ(verifier.verify(stripped).status, ReplayOutcome::Status::Diverged);
}

// Thrust held with a finger on a large, left-handed layout: the button sits
// on the left, where the default layout has the joystick.
TEST_F(ReplayRoundTripTest, ARunOnALeftHandedLargeTouchLayoutVerifies)
{
    ReplayControls controls;
    controls.touch = {.sizeStep = 2, .leftHanded = true};
    const auto holdThrust = [](std::uint64_t frame) {
        eng::Director& director = eng::Director::instance();
        eng::Scene* scene = director.getRunningScene();
        auto* controls = scene != nullptr
                             ? dynamic_cast<ControllerLayer*>(scene->getChildByTag(GameRules::kControllerTag))
                             : nullptr;
        if (controls == nullptr) return;
        const eng::Node* thrust = controls->getAbutton();
        const eng::Vec2 at = thrust->getParent()->convertToWorldSpace(thrust->getPosition());
        ASSERT_LT(at.x, director.getWinSizeInPixels().width / 2) << "the thrust button is on the left";
        eng::TouchDispatcher& touches = director.getTouchDispatcher();
        for (const std::uint64_t start : {60u, 400u, 900u}) {
            if (frame == start) touches.touchBegan(7, at);
            if (frame == start + 90) touches.touchEnded(7, at);
        }
    };
    const Played played = play(1, 1, 1, 20, {}, storeWith(controls), holdThrust);
    ASSERT_TRUE(played.replay);
    EXPECT_EQ(played.replay->segments[0].start.controls, controls);

    ReplayVerifier verifier;
    const ReplayOutcome outcome = verifier.verify(replaycodec::write(*played.replay));
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::Verified) << outcome.message;
    EXPECT_EQ(playBack(*played.replay), played.log);
    EXPECT_EQ(GameManager::sharedGameManager()->touchLayout(), TouchLayout{}) << "the player's layout is back";

    Replay stripped = *played.replay;
    stripped.segments[0].start.controls = {};
    EXPECT_EQ(verifier.verify(stripped).status, ReplayOutcome::Status::Diverged);
}

// A first-format file: no controls in it (it was played on the defaults).
// A run on the default controls with no gamepad input is coded the same in
// both formats but for the version, so this build's run makes one.
TEST_F(ReplayRoundTripTest, AFirstFormatFileStillVerifies)
{
    const Played played = playGolden(1, 3);
    ASSERT_TRUE(played.replay);
    std::vector<std::uint8_t> bytes = replaycodec::write(*played.replay);
    bytes[4] = 1;
    const std::uint32_t sum = replaycodec::checksum(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + std::size_t(i)] = std::uint8_t(sum >> (8 * i));
    ReplayVerifier verifier;
    const ReplayOutcome outcome = verifier.verify(bytes);
    EXPECT_EQ(outcome.status, ReplayOutcome::Status::Verified) << outcome.message;
    EXPECT_EQ(outcome.score, played.replay->end.score);
}

TEST_F(ReplayRoundTripTest, TamperingIsCaughtWhereItFirstShows)
{
    const Played played = playGolden(1, 3);
    ASSERT_TRUE(played.replay);
    const Replay& good = *played.replay;
    ASSERT_LT(firstThrust(good), good.segments[0].inputs.size());
    const std::uint64_t thrustStep = good.segments[0].inputs[firstThrust(good)].step;
    struct Case {
        const char* name;
        void (*spoil)(Replay&);
        ReplayOutcome::Status status;
        std::uint64_t earliest, latest; // where the divergence may be named
    };
    const std::uint64_t end = good.totalSteps();
    const Case cases[] = {
        {"the first thrust left out",
         [](Replay& r) { r.segments[0].inputs.erase(r.segments[0].inputs.begin() + std::ptrdiff_t(firstThrust(r))); },
         ReplayOutcome::Status::Diverged, thrustStep, thrustStep + 60},
        {"another random start", [](Replay& r) { r.segments[0].start.random[0] ^= 1; }, ReplayOutcome::Status::Diverged,
         1, 60},
        {"a higher score claimed", [](Replay& r) { r.end.score += 100; }, ReplayOutcome::Status::Diverged, end, end},
        {"a level claimed won", [](Replay& r) { r.end.levelsCleared = 1; }, ReplayOutcome::Status::Diverged, end, end},
        {"another version", [](Replay& r) { r.gameVersion = "0.0.9"; }, ReplayOutcome::Status::Unreadable, 0, 0},
        {"other game data", [](Replay& r) { r.rulesFingerprint ^= 1; }, ReplayOutcome::Status::Unreadable, 0, 0},
    };
    ReplayVerifier verifier;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replay spoilt = good;
        c.spoil(spoilt);
        const ReplayOutcome outcome = verifier.verify(spoilt);
        EXPECT_EQ(outcome.status, c.status) << outcome.message;
        EXPECT_EQ(outcome.exitCode(), int(c.status));
        EXPECT_FALSE(outcome.message.empty());
        if (c.status != ReplayOutcome::Status::Diverged) continue;
        EXPECT_GE(outcome.divergedAtStep, c.earliest) << outcome.message;
        EXPECT_LE(outcome.divergedAtStep, c.latest) << outcome.message;
        EXPECT_NE(outcome.json().find("\"divergedAtStep\":" + std::to_string(outcome.divergedAtStep)),
                  std::string::npos);
    }
    // And the verifier goes on verifying good replays after bad ones.
    EXPECT_EQ(verifier.verify(good).status, ReplayOutcome::Status::Verified);
    EXPECT_EQ(verifier.verify(std::vector<std::uint8_t>{1, 2, 3}).message, "not a replay file");
}

} // namespace
