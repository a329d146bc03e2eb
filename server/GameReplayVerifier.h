// The verifier the server runs: the game's own replay reader and headless
// player, in this process (one per process, used from one thread).
//
// Beyond playing the replay through, it refuses a run whose recorded start
// the game could not have produced: a whole game starts at 1-1 with no score
// and the starting lives, a level run with what the store can hold, and a
// game resumed from the store resumes at the start of the level it left.
// A level run is listed with the points earned in that level; a run that
// stops before its game or level ends is refused.
#pragma once

#include "RunVerifier.h"

#include <memory>

class ReplayVerifier;
struct Replay;

class GameReplayVerifier : public RunVerifier {
  public:
    GameReplayVerifier();
    ~GameReplayVerifier() override;
    GameReplayVerifier(const GameReplayVerifier&) = delete;
    GameReplayVerifier& operator=(const GameReplayVerifier&) = delete;

    [[nodiscard]] std::string version() const override;
    [[nodiscard]] std::optional<RunRefusal> check(std::span<const std::uint8_t> replay) const override;
    [[nodiscard]] VerificationResult verify(std::span<const std::uint8_t> replay) override;

    // Why the game could not have started `replay` as it records, or nothing.
    static std::optional<RunRefusal> implausibleStart(const Replay& replay);

  private:
    std::unique_ptr<ReplayVerifier> game_;
    std::string version_;
};
