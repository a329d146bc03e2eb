#include "GameReplayVerifier.h"

#include "manager/GameRules.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayFingerprint.h"
#include "replay/ReplayVerifier.h"

namespace {

// The reader names what it refuses in one line: a replay of another version
// or other rules is told apart from a damaged one, as players need to hear.
RunRefusal unreadable(const std::string& message)
{
    const bool foreign = message.find("version") != std::string::npos || message.find("rules") != std::string::npos ||
                         message.find("game data") != std::string::npos;
    return {foreign ? "foreign version" : "unreadable replay", message, -1};
}

RunRefusal badStart(const std::string& detail) { return {"implausible start", detail, -1}; }

} // namespace

// The rules' fingerprint is left to the verification thread: it is worked
// out from the game data the verifier's engine finds, and kept.
GameReplayVerifier::GameReplayVerifier()
    : game_(std::make_unique<ReplayVerifier>()), version_(ReplayFingerprint::gameVersion())
{
}

GameReplayVerifier::~GameReplayVerifier() = default;

std::string GameReplayVerifier::version() const { return version_; }

std::optional<RunRefusal> GameReplayVerifier::implausibleStart(const Replay& replay)
{
    if (replay.segments.empty()) return badStart("the replay has no level");
    const ReplayLevelStart& first = replay.segments.front().start;
    if (replay.kind == Replay::Kind::Level) {
        // The level select starts a level with the score and lives kept at
        // the restart point, which the store holds in these ranges.
        if (replay.segments.size() != 1) return badStart("a level run holds one level");
        if (first.lives < 0 || first.lives > 9 || first.score < 0)
            return badStart("the level starts with lives or a score the game cannot keep");
        return std::nullopt;
    }
    if (first.area != 1 || first.level != 1 || first.score != 0 || first.lives != GameRules::kStartingLives)
        return badStart("a whole game starts at 1-1 with no score and the starting lives");
    for (std::size_t i = 1; i < replay.segments.size(); ++i) {
        const ReplayLevelStart& start = replay.segments[i].start;
        if (start.followsOn) continue;
        // Resumed from the store: where the game left off, the start of the
        // level before.
        const ReplayLevelStart& before = replay.segments[i - 1].start;
        if (start.area != before.area || start.level != before.level || start.score != before.score ||
            start.lives != before.lives)
            return badStart("a resumed level does not start where the game left off");
    }
    return std::nullopt;
}

std::optional<RunRefusal> GameReplayVerifier::check(std::span<const std::uint8_t> bytes) const
{
    Replay replay;
    std::string error;
    if (!replaycodec::read(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), replay, error))
        return unreadable(error);
    if (replay.gameVersion != version_)
        return RunRefusal{"foreign version", "recorded by version " + replay.gameVersion + ", this is " + version_, -1};
    return implausibleStart(replay);
}

VerificationResult GameReplayVerifier::verify(std::span<const std::uint8_t> bytes)
{
    const ReplayOutcome outcome = game_->verify(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    VerificationResult result;
    switch (outcome.status) {
    case ReplayOutcome::Status::Unreadable:
        result.refusal = unreadable(outcome.message);
        return result;
    case ReplayOutcome::Status::Diverged:
        result.refusal = {"diverged", outcome.message, static_cast<std::int64_t>(outcome.divergedAtStep)};
        return result;
    case ReplayOutcome::Status::Verified:
        break;
    }
    if (auto refusal = implausibleStart(outcome.replay)) {
        result.refusal = std::move(*refusal);
        return result;
    }
    const Replay& replay = outcome.replay;
    // A board lists whole games played to the ending or to a game over, and
    // levels played to their end; a run cut off on the way is no result.
    const bool ended = replay.kind == Replay::Kind::Game ? replay.end.finished || replay.end.gameOver
                                                         : replay.end.gameOver || outcome.levelsCleared > 0;
    if (!ended) {
        result.refusal = {"unfinished run", "the run stops before its game or level ends", -1};
        return result;
    }
    VerifiedRun run;
    if (replay.kind == Replay::Kind::Game) {
        run.board = "game";
        run.score = outcome.score;
        run.reachedEnding = replay.end.finished;
    } else {
        const ReplayLevelStart& start = replay.segments.front().start;
        run.board = std::to_string(start.area);
        run.board += '-';
        run.board += std::to_string(start.level);
        run.score = outcome.score - start.score;
    }
    run.stars = outcome.stars;
    run.levelsCleared = outcome.levelsCleared;
    run.gameMilliseconds = static_cast<std::int64_t>(outcome.gameSeconds * 1000.0);
    result.run = run;
    return result;
}
