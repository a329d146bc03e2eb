// The simulator's replay commands: "verify FILE" re-plays a replay headless
// and prints its outcome as JSON; "fingerprint" plays a fixed set of runs
// and prints one hash of everything they did, which changes only when the
// game's behaviour does.
#pragma once

#include "SimOptions.h"

#include <cstdint>
#include <string>

// Exit codes: 0 verified, 1 diverged, 2 unreadable or another version.
int runVerify(const SimOptions& options);
// Exit code 0; prints {"fingerprint":"...","runs":N,"steps":N}.
int runFingerprint();

// The hash of one run's event log, timing figures left out (exposed for
// tests: two logs that differ only in timings hash alike).
std::uint64_t fingerprintOfLog(const std::string& log);
