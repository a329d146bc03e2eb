/*
 * Plays a replay through in a headless game and reports whether it ran as recorded, with a JSON
 * text and an exit code for the result. The file and byte forms decode first and pass on to
 * verify(const Replay&), which refuses what it can't play, sets the game up, steps the platform
 * until the player is done and then reads the result. The director, GameManager and keyboard are
 * shared by the whole process, so re-plays must run one after another, and the director is reset
 * before and after each.
 */
#include "replay/ReplayVerifier.h"

#include "app/GameApplication.h"
#include "app/GameIdentity.h"
#include "app/SceneTable.h"
#include "core/Director.h"
#include "input/KeyboardControls.h"
#include "manager/GameManager.h"
#include "platform/HeadlessPlatform.h"
#include "render/SpriteFrameCache.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayFingerprint.h"
#include "replay/ReplayPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr double kStepsPerSecond = 60.0;

std::string jsonText(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The cast matters where char is signed: bytes from 0x80 up would be negative and pass
            // for control characters. With it, UTF-8 text goes through unchanged.
            out += c;
        } else if (std::uint8_t(c) < 0x20) {
            // The escape is six characters and a terminator, so eight bytes hold it.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(std::uint8_t(c)));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

ReplayOutcome unreadable(std::string why)
{
    ReplayOutcome outcome;
    outcome.status = ReplayOutcome::Status::Unreadable;
    outcome.message = std::move(why);
    return outcome;
}

} // namespace

int ReplayOutcome::exitCode() const
{
    switch (status) {
    case Status::Verified:
        return 0;
    case Status::Diverged:
        return 1;
    case Status::Unreadable:
        return 2;
    }
    // Reached only if status holds a value outside the enum; it then counts as unreadable.
    return 2;
}

std::string ReplayOutcome::json() const
{
    // Indexed by the status number, so the order must follow the enum's.
    static constexpr const char* kStatus[] = {"verified", "diverged", "unreadable"};
    std::string out = "{\"status\":\"";
    out += kStatus[int(status)];
    out += '"';
    // An unreadable outcome has no play to report, so it gives just the status and the message.
    if (status != Status::Unreadable) {
        out += ",\"kind\":\"";
        out += replay.kind == Replay::Kind::Game ? "game" : "level";
        out += "\",\"levelsCleared\":" + std::to_string(levelsCleared);
        out += ",\"stars\":" + std::to_string(stars);
        out += ",\"score\":" + std::to_string(score);
        out += ",\"lives\":" + std::to_string(lives);
        char seconds[32];
        // Two decimals: 1234 steps at 60 a second print as 20.57.
        std::snprintf(seconds, sizeof seconds, "%.2f", gameSeconds);
        out += ",\"gameSeconds\":";
        out += seconds;
        out += ",\"steps\":" + std::to_string(steps);
    }
    if (status == Status::Diverged) {
        out += ",\"divergedAtStep\":" + std::to_string(divergedAtStep);
        out += ",\"area\":" + std::to_string(divergedArea);
        out += ",\"level\":" + std::to_string(divergedLevel);
    }
    if (!message.empty()) out += ",\"message\":" + jsonText(message);
    return out + "}";
}

// A scratch folder for the store of each re-play, emptied before the next.
struct ReplayVerifier::Engine {
    std::string folder;

    Engine()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "astrorescue-verify-XXXXXX").string();
        // mkdtemp writes the final name into the string's own buffer. If it fails, folder stays
        // empty and verify() refuses to play.
        if (::mkdtemp(pattern.data()) != nullptr) folder = pattern;
    }
    ~Engine()
    {
        std::error_code ignored;
        // The error-code form reports a failed removal without throwing, which a destructor must
        // not do.
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void emptyStore() const
    {
        std::error_code ignored;
        // Removes the contents and keeps the folder, so its path stays valid for the next re-play.
        // If it can't be opened, the loop has nothing to go through.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
};

ReplayVerifier::ReplayVerifier() : engine_(std::make_unique<Engine>()) {}

// Defined here, where Engine is a complete type, as unique_ptr needs to delete it.
ReplayVerifier::~ReplayVerifier() = default;

ReplayOutcome ReplayVerifier::verifyFile(const std::string& path)
{
    Replay replay;
    std::string error;
    if (!replaycodec::readFile(path, replay, error)) return unreadable(error);
    return verify(replay);
}

ReplayOutcome ReplayVerifier::verify(const std::vector<std::uint8_t>& bytes)
{
    Replay replay;
    std::string error;
    if (!replaycodec::read(bytes, replay, error)) return unreadable(error);
    return verify(replay);
}

ReplayOutcome ReplayVerifier::verify(const Replay& replay)
{
    // The refusals down to the version check return before the director or the store is touched,
    // so they have nothing to undo.
    if (engine_->folder.empty()) return unreadable("no scratch folder to play it in");
    if (replay.segments.empty()) return unreadable("damaged (no level in it)");
    // A replay handed over in memory has not met the reader's checks.
    for (const ReplaySegment& segment : replay.segments) {
        if (std::string problem = replaycodec::controlsProblem(segment.start.controls); !problem.empty())
            return unreadable(std::move(problem));
    }
    if (replay.gameVersion != ReplayFingerprint::gameVersion())
        return unreadable("recorded by version " + replay.gameVersion + ", this is version " +
                          ReplayFingerprint::gameVersion());

    // Files left by an earlier re-play could change how this one runs, so they go before the
    // platform is given the folder.
    engine_->emptyStore();
    eng::Director& director = eng::Director::instance();
    director.reset();
    const ReplayLevelStart& first = replay.segments.front().start;
    eng::HeadlessPlatform platform(first.windowWidth, first.windowHeight, engine_->folder, gameIdentity(),
                                   eng::UserStore::Durability::Scratch);
    // The data this build plays with must be the data it was recorded with.
    if (replay.rulesFingerprint != ReplayFingerprint::rules()) {
        // Setup has begun by now, so this early return has to reset the director itself.
        director.reset();
        return unreadable("recorded with other game data than this build has");
    }
    GameManager* manager = GameManager::sharedGameManager();
    // The manager is shared and may still hold the counters of an earlier re-play.
    manager->restoreStartValues();
    GameApplication::loadDefaults();
    director.setAnimationInterval(1.0 / kStepsPerSecond);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GameManager::getLocalizedPlist());
    // Must come before player.start(), which needs the scene table.
    SceneTable::install();

    ReplayOutcome outcome;
    {
        // The inner scope ends the player before the director is reset below, while the platform
        // it played on still exists.
        ReplayPlayer player(replay);
        player.start();
        while (!player.done()) {
            // Input can be due after the last step, when no further step would bring it in. With
            // 600 recorded steps, this hands it over once step() reaches 600, which may finish the
            // replay or show a divergence.
            if (player.step() >= player.totalSteps()) {
                player.deliverDue();
                if (player.done()) break;
            }
            // An unchanged count after platform.step() means that the director's loop was stopped.
            const std::uint64_t before = director.getTotalSteps();
            platform.step(false);
            // Nothing in a re-play sends the game to the background, but a
            // stopped loop would never end this one.
            if (director.getTotalSteps() == before) director.startAnimation();
        }
        // Read before the reset below, while the game still holds its final counters.
        const ReplayEnd end = player.endNow();
        outcome.levelsCleared = end.levelsCleared;
        outcome.stars = end.stars;
        outcome.score = end.score;
        outcome.lives = end.lives;
        outcome.steps = player.step();
        outcome.gameSeconds = double(player.step()) / kStepsPerSecond;
        if (const auto& divergence = player.divergence()) {
            outcome.status = ReplayOutcome::Status::Diverged;
            outcome.divergedAtStep = divergence->step;
            outcome.divergedArea = divergence->area;
            outcome.divergedLevel = divergence->level;
            outcome.message = "diverged at step " + std::to_string(divergence->step) + " in level " +
                              std::to_string(divergence->area) + "-" + std::to_string(divergence->level) + ": " +
                              divergence->what;
        } else {
            // The loop ends only when done() is true, so having no divergence here means the
            // recorded end was reached.
            outcome.status = ReplayOutcome::Status::Verified;
        }
    }
    director.reset();
    // Nothing of this re-play is left held for the next.
    eng::KeyboardControls::instance().releaseAll();
    // json() takes the kind of run from this copy.
    outcome.replay = replay;
    return outcome;
}
