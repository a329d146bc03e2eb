// Re-plays replays headless and says whether each one plays to the end it
// records: the real game code without a window or sound device, at the
// fixed step, fed the recorded input through the engine's own input paths.
//
// The engine is set up once (asset search paths, the recording audio
// backend, a scratch store) and then replays are verified one after another
// in the same process, which keeps each one cheap. The engine is a set of
// process-wide singletons: at most one verifier may exist in a process at a
// time, and it is used from one thread. Nothing of a verified replay reaches
// the player's own store.
//
//   ReplayVerifier verifier;
//   const ReplayOutcome outcome = verifier.verify(bytes);
//   if (outcome.status == ReplayOutcome::Status::Verified) accept(outcome.score);
#pragma once

#include "replay/Replay.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ReplayOutcome {
    enum class Status {
        Verified,   // played through to the end it records
        Diverged,   // the play differed from the record (see step, message)
        Unreadable, // damaged, foreign, or from another version or rules
    };
    Status status = Status::Unreadable;
    // One line for people: why it is unreadable or where it diverged.
    std::string message;

    // What the re-play reached (for Unreadable: nothing).
    int levelsCleared = 0;
    int stars = 0;
    long long score = 0;
    int lives = 0;
    double gameSeconds = 0;
    std::uint64_t steps = 0;

    // Diverged: the first step of the run (counted over all its levels)
    // whose state differs from the record, and the level it fell in.
    std::uint64_t divergedAtStep = 0;
    int divergedArea = 0;
    int divergedLevel = 0;

    // The replay as read (empty for Unreadable): kind, segments, recorded end.
    Replay replay;

    // 0 Verified, 1 Diverged, 2 Unreadable: astrorescue-sim verify's exit code.
    [[nodiscard]] int exitCode() const;
    // One JSON object on one line.
    [[nodiscard]] std::string json() const;
};

class ReplayVerifier {
  public:
    // Sets the engine up. The scratch store lives in a temporary folder that
    // goes with the verifier.
    ReplayVerifier();
    ~ReplayVerifier();
    ReplayVerifier(const ReplayVerifier&) = delete;
    ReplayVerifier& operator=(const ReplayVerifier&) = delete;

    // A replay file's bytes, as ReplayCodec writes them.
    ReplayOutcome verify(const std::vector<std::uint8_t>& bytes);
    // A replay already read.
    ReplayOutcome verify(const Replay& replay);
    // A replay file on disk.
    ReplayOutcome verifyFile(const std::string& path);

  private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};
