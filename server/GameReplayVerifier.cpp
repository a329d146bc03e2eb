#include "GameRunVerifier.h"

std::string GameReplayVerifier::version() const { return ASTRO_VERSION; }
std::string GameReplayVerifier::fingerprint() const { return ""; }

std::optional<RunRefusal> GameReplayVerifier::check(std::span<const std::uint8_t>) const
{
    return RunRefusal{"unreadable replay", "WIP", -1};
}

VerificationResult GameReplayVerifier::verify(std::span<const std::uint8_t>) const
{
    VerificationResult r;
    r.refusal = {"unreadable replay", "WIP", -1};
    return r;
}
