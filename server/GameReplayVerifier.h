// The verifier the server runs: the game's own replay reader and headless
// player, in this process.
#pragma once

#include "RunVerifier.h"

class GameReplayVerifier : public RunVerifier {
  public:
    [[nodiscard]] std::string version() const override;
    [[nodiscard]] std::string fingerprint() const override;
    [[nodiscard]] std::optional<RunRefusal> check(std::span<const std::uint8_t> replay) const override;
    [[nodiscard]] VerificationResult verify(std::span<const std::uint8_t> replay) const override;
};
