// What the server asks of a replay: whether it is one this server can play
// (a cheap look at its header, before it is queued), and what the run it
// records really scored (the game played again, step by step).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The outcome the replay itself produces.
struct VerifiedRun {
    // "game" for a whole game from 1-1, or the level ("3-2") of a run from
    // the level select.
    std::string board;
    std::int64_t score = 0;
    int stars = 0;
    int levelsCleared = 0;
    std::int64_t gameMilliseconds = 0;
    bool reachedEnding = false;
};

struct RunRefusal {
    // A short fixed phrase, counted per phrase: "diverged", "foreign version",
    // "unreadable replay", "implausible time" ...
    std::string reason;
    std::string detail;     // one line for people
    std::int64_t step = -1; // the first step that diverged, or -1
};

struct VerificationResult {
    std::optional<VerifiedRun> run; // set when the replay plays through
    RunRefusal refusal;             // otherwise
};

class RunVerifier {
  public:
    virtual ~RunVerifier() = default;
    // The game version this verifier plays (its replays also carry the
    // fingerprint of its rules, which the reader checks).
    [[nodiscard]] virtual std::string version() const = 0;
    // Refuses a replay that is not this version's or cannot be read, without
    // playing it.
    [[nodiscard]] virtual std::optional<RunRefusal> check(std::span<const std::uint8_t> replay) const = 0;
    // Plays the replay. The game is one per process: a verifier is called
    // from one thread at a time.
    [[nodiscard]] virtual VerificationResult verify(std::span<const std::uint8_t> replay) = 0;
};
