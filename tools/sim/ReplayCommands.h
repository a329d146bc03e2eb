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
// Exit code 0; prints fingerprintJson().
int runFingerprint();
// {"fingerprint":"<16 hex digits>","rules":"<16 hex digits>","steps":N,
// "runs":[<each run's hash>...]}: the one hash over every run, the data
// fingerprint replays carry, and each run's hash, which names the run that
// differs when two builds disagree. The browser's test hook hands the same
// line to its page.
std::string fingerprintJson();

// An event log without its timing figures ("..._us" fields), which are
// measurements, not behaviour: as the golden logs are stored.
std::string logWithoutTimings(const std::string& log);
// The hash of one run's event log, timing figures left out.
std::uint64_t fingerprintOfLog(const std::string& log);
